#!/usr/bin/env bash
# The real game's answers on the command line that end it before it plays, headless and without
# any display to open a box on: a level file it cannot read, and a launcher's own error; and a
# picture it cannot read, said in the terminal's language. It starts in its run folder, where
# everything else it needs is at hand.
#   command_line_headless.sh GAME RUN_FOLDER
set -u
game=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/tessaril-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$2" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY
status=0

# run NAME EXPECTED_CODE EXPECTED_STDERR ARGS...: the game must end by itself within 10 s with
# that exit code and exactly that on stderr.
run() {
  local name=$1 want_code=$2 want_err=$3
  shift 3
  timeout 10 "$game" "$@" >"$work/out.txt" 2>"$work/err.txt"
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
run "launcher's error" 1 "tessaril: Папка недоступна" --show-error "Папка недоступна"

# A picture the loading step cannot read ends the game with its error, echoed on stderr in the
# terminal's language: English where the locale is plain, Russian where it asks for Russian
# (the box on a display shows the Russian either way).
pack="$work/pack"
cp -r . "$pack" && rm "$pack/fon/1.bmp"
for case in "C|cannot open file" "ru_RU.UTF-8|не удаётся открыть файл"; do
  locale=${case%%|*} want=${case#*|}
  (cd "$pack" && LANG=$locale LC_ALL= LC_MESSAGES= LANGUAGE= timeout 20 "$game" --windowed \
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
