#!/usr/bin/env bash
# Installs the built tree under a fresh prefix and checks what lands there: the launchers, the
# programs, the asset pack, the levels, the desktop files, icons and manual pages. Then starts the
# installed game through its launcher (headless, from another folder, with a home folder whose
# name has spaces, on a level file named from that folder) and checks that it runs on the
# installed files. Last, on a virtual screen, presses the installed editor's play button as a
# new player would and checks that the game it starts keeps running (skipped without Xvfb and
# xdotool).
#   test-install.sh BUILD_DIR WORK_DIR
set -u
build=$1 work=$2
rm -rf -- "$work"
prefix="$work/pre fix"
mkdir -p "$prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  exit 1
}
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
count() {  # WHAT FOLDER PATTERN WANTED
  local n
  n=$(find "$prefix/$2" -name "$3" \( -type f -o -type l \) 2>/dev/null | wc -l)
  [ "$n" -eq "$4" ] || fail "$1: $n files, wanted $4"
}
for f in games/tessaril games/tessaril-editor games/tessaril-settings \
  lib/tessaril/tessaril lib/tessaril/editor lib/tessaril/settings; do
  [ -x "$prefix/$f" ] || fail "$f is missing or not executable"
done
count "pictures" share/tessaril '*.bmp' 60
count "music" share/tessaril/music 'music.wav' 1
count "levels" share/tessaril/levels 'lev*.lev' "$(find "$(dirname "$0")/../../data/levels" -maxdepth 1 -name '*.lev' | wc -l)"
count "desktop entries" share/applications '*.desktop' 3
count "icons" share/icons/hicolor '*.png' 18
count "manual pages" share/man/man6 '*.6' 3
[ -f "$prefix/share/metainfo/tessaril.metainfo.xml" ] || fail "no AppStream metadata"
for d in "$prefix"/share/applications/*.desktop; do
  name=$(sed -n 's/^Icon=//p' "$d")
  [ -f "$prefix/share/icons/hicolor/48x48/apps/$name.png" ] || fail "$d: no icon '$name'"
  exec_line=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$d")
  [ -x "$prefix/games/$exec_line" ] || fail "$d: Exec '$exec_line' is not an installed launcher"
done
# Nothing writable by the game is installed.
[ -z "$(find "$prefix" -name rec.zlv)" ] || fail "a records file was installed"

# The installed game, headless, through its launcher, on a level of the player's in the folder
# the game is started from: the game runs in the player's folder, and is given the level's full
# name.
home="$work/home with spaces"
mkdir -p "$home" "$work/elsewhere"
cp "$prefix/share/tessaril/levels/lev2.lev" "$work/elsewhere/my level.lev"
(
  cd "$work/elsewhere" || exit 1
  HOME=$home XDG_DATA_HOME='' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$prefix/games/tessaril" --level "my level.lev" >"$work/game.log" 2>&1 &
  pid=$!
  sleep 3
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "the installed game ended by itself (exit code $?):"
    cat "$work/game.log"
    exit 1
  fi
  arguments=$(tr '\0' '\n' <"/proc/$pid/cmdline" | tail -n +2)
  kill -TERM "$pid"
  wait "$pid"
  wanted=$(printf '%s\n' --level "$work/elsewhere/my level.lev")
  [ "$arguments" = "$wanted" ] || {
    echo "the game's arguments: got '$arguments', wanted '$wanted'"
    exit 1
  }
) || fail "the installed game did not run"
[ -L "$home/.local/share/tessaril/levels/lev1.lev" ] || fail "no player folder with level links"
[ "$(ls -A "$work/elsewhere")" = "my level.lev" ] ||
  fail "the game wrote into the folder it was started from"

# The installed editor's play button, as a new player presses it: in the player's folder, on a
# virtual screen, "Новый" (Ctrl+N), a click on a cell, F5. The game must start and keep running
# on the installed files.
# The process whose program is the installed game, if any.
game_pid() {
  local process program
  for process in /proc/[0-9]*; do
    program=$(head -z -n 1 "$process/cmdline" 2>/dev/null | tr -d '\0')
    if [ "$program" = "$prefix/lib/tessaril/tessaril" ]; then
      echo "${process#/proc/}"
      return 0
    fi
  done
  return 1
}
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  (
    pids=()
    # Ends only what this part started, newest first.
    stop() {
      for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
      wait
    }
    trap stop EXIT
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
    DISPLAY=":$(cat "$work/display")"
    # The editor's levels for the game go under TMPDIR, here removed with the rest.
    mkdir -p "$work/tmp"
    export DISPLAY HOME=$home XDG_DATA_HOME='' SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb \
      TMPDIR="$work/tmp"
    unset SDL_VIDEODRIVER
    cd "$home/.local/share/tessaril" || exit 1
    "$prefix/games/tessaril-editor" >"$work/editor.log" 2>&1 &
    pids+=($!)
    window=$(timeout 20 xdotool search --sync --limit 1 --name '^Level Editor') || {
      echo "the installed editor showed no window:"
      cat "$work/editor.log"
      exit 1
    }
    timeout 20 xdotool windowfocus --sync "$window" key ctrl+n \
      mousemove --window "$window" 300 200 click 1 key F5 || {
      echo "the keys and the click could not be sent to the editor"
      exit 1
    }
    for _ in $(seq 100); do game_pid >/dev/null && break; sleep 0.1; done
    game=$(game_pid) || { echo "the play button started no game:"; cat "$work/editor.log"; exit 1; }
    pids+=("$game")
    sleep 3
    if ! kill -0 "$game" 2>/dev/null; then
      echo "the game the play button started ended by itself:"
      cat "$work/editor.log"
      exit 1
    fi
    [ "$(readlink "/proc/$game/cwd")" = "$home/.local/share/tessaril" ] || {
      echo "the game runs in $(readlink "/proc/$game/cwd"), not in the player's folder"
      exit 1
    }
    # An error the game shows in a message box is written to stderr too, after its title.
    if grep -q '^Tessaril: ' "$work/editor.log"; then
      echo "the game the play button started shows an error:"
      cat "$work/editor.log"
      exit 1
    fi
  ) || fail "the installed editor's play button"
else
  echo "skipped the installed editor's play button: Xvfb or xdotool is not installed"
fi

[ "$failures" -eq 0 ] && echo "install tree: all checks passed" && rm -rf -- "$work"
[ "$failures" -eq 0 ]
