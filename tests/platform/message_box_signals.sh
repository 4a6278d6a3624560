#!/usr/bin/env bash
# The real game's error box, on a virtual screen: with a picture file missing from a copy of its
# run folder the game says so in its error box and waits for a click. SIGTERM and SIGINT must end
# it then, with the error's exit code, and its box with it; after SIGKILL the box's process must
# not stay behind either (it would keep the game's windows on screen). Needs Xvfb (the dummy video
# driver shows no box): skipped with exit code 77 without it.
#   message_box_signals.sh GAME RUN_FOLDER
set -u
game=$(realpath "$1")
run=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/end_with_sigterm.sh"

if ! command -v Xvfb >/dev/null; then
  echo "Xvfb not found (scripts/install-deps dev installs it): skipped"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tessaril-box.XXXXXX")
xvfb=""
strays=()
cleanup() {
  for p in "${strays[@]}"; do kill -KILL "$p" 2>/dev/null; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb takes a free display number and writes it once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"

# The game reads its pictures from beside its program: a copy of the run folder, program and all.
cp -r "$run"/. "$work/game"/
cp "$game" "$work/game/tessaril"
rm -f "$work/game/bon/7.bmp"

# Running, and not only a zombie waiting for its parent to collect it.
alive() {
  [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d ' ' -f 1)" != Z ]
}

status=0
for signal in TERM INT KILL; do
  # A background job of a script starts with SIGINT ignored; the game must see it as from a
  # terminal.
  (cd "$work/game" && exec env --default-signal=INT "$work/game/tessaril" --windowed) \
    >"$work/out.txt" 2>&1 &
  pid=$!
  # The box is up once the game has said the error and started the box's process.
  box=""
  for _ in $(seq 100); do
    grep -q "7.bmp" "$work/out.txt" && box=$(pgrep -P "$pid" | head -n 1)
    [ -n "$box" ] && break
    sleep 0.1
  done
  if [ -z "$box" ]; then
    echo "SIG$signal: no error box came up; the game said:"
    cat "$work/out.txt"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=1
    continue
  fi
  strays+=("$box")
  if [ "$signal" = KILL ]; then
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
  elif ! end_with_sigterm "$pid" 10 "$signal"; then
    echo "SIG$signal: the game did not end while its error box was open"
    status=1
  elif [ "$code" -ne 1 ]; then
    echo "SIG$signal: the game ended with exit code $code, not the error's 1"
    status=1
  fi
  for _ in $(seq 50); do
    alive "$box" || break
    sleep 0.1
  done
  if alive "$box"; then
    echo "SIG$signal: the error box's process $box outlived the game"
    status=1
  fi
done
exit "$status"
