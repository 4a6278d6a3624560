#!/usr/bin/env bash
# The real game's answers that end it before it plays, headless and without any display to open
# a box on: a level file it cannot read; no player's folder (no usable HOME, or a folder that
# cannot be made), where it makes nothing anywhere else either; and a picture it cannot read,
# said in the terminal's language. It starts in a folder of its own: it finds its data from where
# the program is, and its player's folder is the test's.
#   command_line_headless.sh GAME RUN_FOLDER
set -u
game=$(realpath "$1")
run=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/tessaril-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/here"
cd "$work/here" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset DISPLAY WAYLAND_DISPLAY
status=0

# run NAME EXPECTED_CODE EXPECTED_STDERR ARGS...: the game must end by itself within 10 s with
# that exit code and exactly that on stderr. $environment holds env(1)'s changes for it.
environment=()
run() {
  local name=$1 want_code=$2 want_err=$3
  shift 3
  timeout 10 env "${environment[@]}" "$game" "$@" >"$work/out.txt" 2>"$work/err.txt"
  local code=$?
  if [ "$code" -ne "$want_code" ] || [ "$(cat "$work/err.txt")" != "$want_err" ]; then
    echo "$name: exit code $code (want $want_code), stderr:"
    cat "$work/err.txt"
    echo "want:"
    echo "$want_err"
    status=1
  fi
}

run "missing level" 2 \
  "tessaril: cannot read the level file '$work/no such.lev': No such file or directory" \
  --level "$work/no such.lev"
mkdir "$work/folder.lev"
run "folder as level" 2 \
  "tessaril: cannot read the level file '$work/folder.lev': Is a directory" \
  --windowed --level="$work/folder.lev"

# No folder for the player's files: a HOME that is not an absolute path is as good as none, and
# nothing is made under the current folder in its name.
no_folder="Tessaril: there is no folder for the player's files: HOME is not set or not an absolute path"
environment=(-u XDG_DATA_HOME LC_ALL=C HOME=relative-home)
run "relative HOME" 1 "$no_folder"
environment=(-u XDG_DATA_HOME -u HOME LC_ALL=C)
run "no HOME" 1 "$no_folder" --windowed
environment=(-u HOME LC_ALL=C XDG_DATA_HOME=relative)
run "relative XDG_DATA_HOME, no HOME" 1 "$no_folder"
: >"$work/a file"
environment=(LC_ALL=C "XDG_DATA_HOME=$work/a file/data")
run "a folder that cannot be made" 1 \
  "Tessaril: cannot make the folder '$work/a file/data/tessaril': Not a directory"
environment=()
if [ -n "$(ls -A "$work/here")" ]; then
  echo "the game made files in the folder it was started from: $(ls -A "$work/here")"
  status=1
fi

# A picture the loading step cannot read ends the game with its error, echoed on stderr in the
# terminal's language: English where the locale is plain, Russian where it asks for Russian
# (the box on a display shows the Russian either way). The game runs from a copy of the run
# folder, whose pictures it reads.
pack="$work/pack"
cp -r "$run" "$pack" && rm "$pack/fon/1.bmp"
for case in "C|cannot open file" "ru_RU.UTF-8|не удаётся открыть файл"; do
  locale=${case%%|*} want=${case#*|}
  (LANG=$locale LC_ALL= LC_MESSAGES= LANGUAGE= timeout 20 "$pack/tessaril" --windowed \
    >"$work/out.txt" 2>"$work/err.txt")
  code=$?
  if [ "$code" -ne 1 ] || ! grep -qF "fon/1.bmp: $want" "$work/err.txt"; then
    echo "missing picture under LANG=$locale: exit code $code (want 1), stderr:"
    cat "$work/err.txt"
    echo "want a line with: fon/1.bmp: $want"
    status=1
  fi
done
exit "$status"
