#!/usr/bin/env bash
# The page's guide as the page's build makes it (web/guide-page.cmake, with cmark-gfm), without a
# browser: each language's guide once, under its heading, with every picture and table of its
# source and no Markdown left showing; a guide with HTML in it, or a page without one guide line,
# stops the build. Skipped where cmark-gfm is not installed (scripts/install-deps web).
#   guide_page.sh SOURCE_ROOT
set -u
root=$1
command -v cmark-gfm >/dev/null || { echo "cmark-gfm is not installed"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/guide-page.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

page() {  # page PAGE GUIDE.en GUIDE.ru: the page written to $work/page.html
  cmake -DCMARK_GFM="$(command -v cmark-gfm)" -DPAGE="$1" -DGUIDE_en="$2" -DGUIDE_ru="$3" \
    -DOUTPUT="$work/page.html" -P "$root/web/guide-page.cmake" >"$work/said" 2>&1
}

if ! page "$root/web/index.html" "$root/docs/guide.en.md" "$root/docs/guide.ru.md"; then
  cat "$work/said"
  echo "the page's guide was not made"
  exit 1
fi
grep -qF '<!-- guide -->' "$work/page.html" && { echo "the page kept its guide line"; status=1; }
for heading in 'en:How to play Tessaril' 'ru:Как играть в Tessaril'; do
  language=${heading%%:*}
  source=$root/docs/guide.$language.md
  awk -v start="<div class=\"guide\" lang=\"$language\" hidden>" '
    $0 == start { inside = 1; ++n } inside { print } $0 == "</div>" { inside = 0 }
    END { if (n != 1) print "SECTIONS " n }' "$work/page.html" >"$work/$language.html"
  grep -q '^SECTIONS' "$work/$language.html" &&
    { echo "$language: not one guide in the page"; status=1; continue; }
  sed -n 2p "$work/$language.html" | grep -qxF "<h2>${heading#*:}</h2>" ||
    { echo "$language: the guide is not headed \"${heading#*:}\""; status=1; }
  # The same pictures in the same order as the source's.
  if ! diff -u --label "$source" --label "the page's $language guide" \
      <(grep -oE '!\[[^]]*\]\([^)]+\)' "$source" | sed -E 's/^!\[([^]]*)\]\(([^)]+)\)$/\2 \1/') \
      <(grep -oE '<img src="[^"]+" alt="[^"]*"' "$work/$language.html" |
        sed -E 's/^<img src="([^"]+)" alt="([^"]*)"$/\1 \2/'); then
    echo "$language: the page's pictures differ from the guide's"
    status=1
  fi
  tables=$(grep -cE '^\|[-|: ]+\|$' "$source")
  [ "$(grep -c '^<table>' "$work/$language.html")" -eq "$tables" ] ||
    { echo "$language: the page lacks some of the guide's $tables tables"; status=1; }
  # Markdown's marks showing as text: bold, pictures, links, table rows.
  sed 's/<[^>]*>//g' "$work/$language.html" | grep -nE '\*\*|!\[|\]\(|^\|' &&
    { echo "$language: Markdown shows in the page"; status=1; }
done

printf 'A <b>bold</b> word.\n' >"$work/html.md"
if page "$root/web/index.html" "$work/html.md" "$root/docs/guide.ru.md" ||
    ! grep -q "html.md: HTML the page leaves out" "$work/said"; then
  echo "a guide with HTML in it did not stop the build"
  status=1
fi
printf '<p>no guide here</p>\n' >"$work/none.html"
printf '<!-- guide -->\n<!-- guide -->\n' >"$work/two.html"
for bad in none two; do
  if page "$work/$bad.html" "$root/docs/guide.en.md" "$root/docs/guide.ru.md" ||
      ! grep -qF "not one <!-- guide --> line" "$work/said"; then
    echo "a page with $bad guide lines did not stop the build"
    status=1
  fi
done
exit $status
