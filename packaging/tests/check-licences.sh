#!/usr/bin/env bash
# Checks that a package holds the licence texts and notices it must:
#   check-licences.sh deb PREFIX      an installed Debian tree (PREFIX=usr of the unpacked .deb):
#                                     share/doc/tessaril/copyright in Debian's machine-readable
#                                     form, ours and musl's compiled-in maths, every licence named
#                                     with its text
#   check-licences.sh windows FOLDER  the Windows programs' folder (the zip's, the installed one):
#                                     our LICENSE.txt, the read-me in both languages (unsigned;
#                                     the LGPL sources by Debian package and version), and for
#                                     every DLL and font shipped a file in licences/ naming it on
#                                     its first line, holding its licence's text
set -u
kind=$1 dir=$2
here=$(cd "$(dirname "$0")" && pwd)
lock=$here/../../cross/sources.lock
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
has() {  # FILE TEXT...: each TEXT is in FILE
  local file=$1 text
  shift
  [ -s "$file" ] || { fail "${file#"$dir"/} is missing or empty"; return; }
  for text in "$@"; do
    grep -q -F -- "$text" "$file" || fail "${file#"$dir"/} does not say \"$text\""
  done
}

case $kind in
deb)
  copyright=$dir/share/doc/tessaril/copyright
  has "$copyright" "Files: *" "Copyright: 2026 Tessaril developers" "Files: musl/src/math/*" \
    "Rich Felker" "Sun Microsystems"
  [ "$(head -1 "$copyright" 2>/dev/null)" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file does not start with the machine-readable format's Format line"
  # Every licence a Files paragraph names ("A and B" too) has a paragraph of its own with text.
  # Paragraphs are blank-line separated; a stand-alone licence is a paragraph that starts with
  # License: and goes on with its text.
  named=$(awk '/^Files:/ { files = 1 } /^$/ { files = 0 }
    files && /^License:/ { sub(/^License: */, ""); gsub(/ and | or /, "\n"); print }' "$copyright" |
    sort -u)
  [ -n "$named" ] || fail "no Files paragraph names a licence"
  for licence in $named; do
    awk -v l="$licence" 'BEGIN { RS = ""; FS = "\n" }
      $1 == "License: " l && NF > 1 { found = 1 } END { exit !found }' "$copyright" ||
      fail "the licence $licence is named but its text is not there"
  done
  ;;
windows)
  has "$dir/LICENSE.txt" "MIT License" "Copyright (c) 2026 Tessaril developers"
  sources=$(awk '$1 == "mpg123" || $1 == "gettext" || $1 == "qt6-base" { print $1 " " $2 }' "$lock" |
    sort -u)
  mapfile -t sources <<<"$sources"
  has "$dir/README.txt" "не подписаны" "not digitally signed" "%APPDATA%\\Tessaril" \
    "The FreeType Project" "${sources[@]}"
  [ "${#sources[@]}" -eq 3 ] || fail "the LGPL libraries' pinned sources are not 3: ${sources[*]}"
  licences=$dir/licences
  has "$licences/Tessaril.txt" "Tessaril developers"
  has "$licences/SDL2.txt" "Sam Lantinga" "warranty"
  has "$licences/FreeType.txt" "The FreeType Project LICENSE"
  has "$licences/pixman.txt" "Permission is hereby granted"
  has "$licences/mpg123.txt" "GNU LESSER GENERAL PUBLIC LICENSE"
  has "$licences/libintl.txt" "GNU LESSER GENERAL PUBLIC LICENSE"
  has "$licences/Qt.txt" "GNU LESSER GENERAL PUBLIC LICENSE" "Version 3" "zlib" "PCRE2" \
    "libpng" "double-conversion" "TinyCBOR" "Unicode"
  has "$licences/GCC-runtime.txt" "GCC RUNTIME LIBRARY EXCEPTION"
  has "$licences/winpthreads.txt" "winpthreads"
  has "$licences/musl.txt" "Rich Felker"
  has "$licences/Eurofurence.txt" "SIL OPEN FONT LICENSE Version 1.1"
  has "$licences/DejaVu.txt" "Bitstream Vera"
  has "$licences/GPL-3.txt" "GNU GENERAL PUBLIC LICENSE" "Version 3"
  has "$licences/LGPL-2.1.txt" "Version 2.1"
  has "$licences/LGPL-3.txt" "Version 3"
  # What ships and is someone else's: each DLL and font is named by the first line of a licence.
  shipped=$(cd "$dir" && find . \( -iname '*.dll' -o -iname '*.ttf' \) -printf '%f\n' | sort -u)
  [ -n "$shipped" ] || fail "no DLL or font in $dir"
  for name in $shipped; do
    head -qn1 "$licences"/*.txt 2>/dev/null | grep -q -F -- "$name" ||
      fail "$name ships without a licence file that names it"
  done
  ;;
*)
  echo "usage: check-licences.sh deb PREFIX | windows FOLDER" >&2
  exit 2
  ;;
esac
[ "$failures" -eq 0 ] || exit 1
echo "check-licences: the $kind package's licences are there"
