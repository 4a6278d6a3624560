#!/usr/bin/env bash
# HACKING.md's file maps name every file of the folders they map, and no other: a file added to
# or removed from one of those folders without its row in HACKING.md fails this check, and so
# does a row for a file that is not there. A row's first cell names `FOLDER/NAME.*` (every file
# of that name: the header and its source) or `FOLDER/NAME.EXT` (that file alone), FOLDER
# relative to game/.
#   hacking_file_map.sh SOURCE_ROOT
set -u
root=$1
status=0
for folder in drawing mixing platform shell; do
  entries=$(grep -oE "^\| \`$folder/[A-Za-z0-9_]+\.(\*|[a-z]+)\`" "$root/HACKING.md" |
    sed -E 's/^\| `//; s/`$//' | sort -u)
  covered=""
  for entry in $entries; do
    name=${entry#"$folder/"}
    if [ "${name%.\*}" != "$name" ]; then
      matches=$(cd "$root/game/$folder" && ls -1 -- "${name%.\*}".* 2>/dev/null)
    else
      matches=$(cd "$root/game/$folder" && ls -1 -- "$name" 2>/dev/null)
    fi
    if [ -z "$matches" ]; then
      echo "HACKING.md maps $entry, which game/$folder/ does not hold"
      status=1
    fi
    covered="$covered$matches"$'\n'
  done
  for file in $(cd "$root/game/$folder" && ls -1 | grep -v '^CMakeLists.txt$'); do
    if ! printf '%s' "$covered" | grep -qxF -- "$file"; then
      echo "game/$folder/$file has no row in HACKING.md's file map"
      status=1
    fi
  done
done
exit "$status"
