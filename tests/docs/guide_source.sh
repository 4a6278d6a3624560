#!/usr/bin/env bash
# The guide has one source per language (scripts/update-guide): README.md's guide is
# docs/guide.en.md to the byte but for its pictures' paths, which README takes from the top
# folder, and the Russian guide has the English one's shape, the same
# pictures in the same order, headings, table rows and commands, so that neither language lacks
# a bonus, a key or a step the other has.
#   guide_source.sh SOURCE_ROOT
set -u
root=$1
status=0
begin='<!-- guide: docs/guide.en.md, copied here by scripts/update-guide -->'
end='<!-- end of guide -->'

section=$(awk -v begin="$begin" -v end="$end" '
  $0 == end { inside = 0 } inside { print } $0 == begin { inside = 1 }' "$root/README.md")
if [ -z "$section" ]; then
  echo "README.md has no guide between its marker lines"
  status=1
elif ! diff -u --label docs/guide.en.md --label "README.md's guide" \
    <(sed 's#](guide/#](docs/guide/#g' "$root/docs/guide.en.md") <(printf '%s\n' "$section"); then
  echo "README.md's guide differs from docs/guide.en.md: run scripts/update-guide"
  status=1
fi

# What each language's guide must have alike, one item a line.
shape() {
  grep -oE '\]\([^)]+\.png\)' "$1" | sed 's/^](//; s/)$//'
  grep -E '^#+ ' "$1" | sed -E 's/^(#+) .*/heading \1/'
  grep -cE '^\|' "$1" | sed 's/^/table rows /'
  grep -E '^make ' "$1" | awk '{ print $1, $2 }'
}
if ! diff -u --label docs/guide.en.md --label docs/guide.ru.md \
    <(shape "$root/docs/guide.en.md") <(shape "$root/docs/guide.ru.md"); then
  echo "docs/guide.ru.md and docs/guide.en.md differ in shape"
  status=1
fi
exit $status
