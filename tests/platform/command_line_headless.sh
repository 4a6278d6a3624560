#!/usr/bin/env bash
# The real game's answers on the command line that end it before it plays, headless and without
# any display to open a box on: a level file it cannot read, and a launcher's own error. It
# starts in its run folder, where everything else it needs is at hand.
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
exit "$status"
