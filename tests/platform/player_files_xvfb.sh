#!/usr/bin/env bash
# The player's records and settings with real programs side by side, on a virtual screen driven
# with xdotool as a person would, in a fresh home:
#  - two games of one player at once reach a record, both OKs pressed in one go, ROUNDS times:
#    every record kept, every replay beside its own record and played out by tessaril --replay;
#  - the settings tool saves "Чёткое" while a game runs, then M in the game: the file still says
#    sharp, and what the player wrote in it stays;
#  - a settings file the game cannot read (a named pipe, UTF-16) is said once and left as it is.
# Not part of ctest (a round is a game played to its end, about half a minute); run by hand:
#   player_files_xvfb.sh RUN_FOLDER [ROUNDS]
set -u
run=$(realpath "$1")
rounds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tessaril-files.XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1700x700x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")" SDL_AUDIODRIVER=dummy HOME="$work/home"
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME"
cp -r "$run"/. "$work/game"/
cd "$work/game" || exit 1
rm -rf rec.zlv replays
settings="$HOME/.config/tessaril/tessaril.conf"
# The records and replays are the player's, apart from the game's copy of the run folder.
player="$HOME/.local/share/tessaril"
mkdir -p "$player/replays"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
# Each round and each other part is one check: passed when nothing in it failed.
passed=0
failed=0
checked=0
check() {
  if [ "$failures" -eq "$checked" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  checked=$failures
}

# The first window of process $1 whose name matches $2, waiting up to $3 seconds.
window_of() {
  for _ in $(seq $(($3 * 10 + 1))); do
    w=$(xdotool search --all --pid "$1" --name "$2" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
# Starts a windowed game named $1 and puts its window at x = $2; its process id in $game.
start_game() {
  ./tessaril --windowed >"$work/$1.out" 2>"$work/$1.err" &
  game=$!
  pids+=("$game")
  local w
  w=$(window_of "$game" "^Zelvorin 2" 20) || { echo "game $1 showed no window"; return 1; }
  sleep 1.5  # the game places its window once shown
  xdotool windowmove --sync "$w" "$2" 50
  sleep 0.5
}
end_game() {
  kill -TERM "$1" 2>/dev/null
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  wait "$1" 2>/dev/null
}
plays_out() {
  SDL_VIDEODRIVER=dummy timeout 300 ./tessaril --replay "$1" >/dev/null 2>"$work/replay.err"
  local code=$?
  [ "$code" -eq 0 ] && ! grep -q replay "$work/replay.err" || {
    echo "    $1: exit $code: $(cat "$work/replay.err")"
    return 1
  }
}

echo "== two games at once, $rounds rounds"
for round in $(seq "$rounds"); do
  # A table any score enters, and no replays of earlier rounds.
  printf 'nobody\r\n-1\r\n%.0s' 1 2 3 4 5 >"$player/rec.zlv"
  rm -f "$player"/replays/rec*
  start_game a 0 && a=$game && start_game b 860 && b=$game ||
    { fail "round $round: no game"; check; continue; }
  xdotool mousemove 400 350 click 1
  xdotool mousemove 1260 350 click 1
  xdotool mousemove 1690 690
  # Each game is left to lose its balls; a cleared level waits for a click to go on, given at
  # the window's bottom left corner to a game whose dialog is not up yet.
  da="" db=""
  for tick in $(seq 600); do
    [ -z "$da" ] && da=$(window_of "$a" '^Tessaril$' 0)
    [ -z "$db" ] && db=$(window_of "$b" '^Tessaril$' 0)
    [ -n "$da" ] && [ -n "$db" ] && break
    if [ $((tick % 50)) -eq 0 ]; then
      [ -z "$da" ] && xdotool mousemove 10 640 click 1
      [ -z "$db" ] && xdotool mousemove 870 640 click 1
      xdotool mousemove 1690 690
    fi
    sleep 0.5
  done
  [ -n "$da" ] && [ -n "$db" ] ||
    { fail "round $round: no record dialog"; end_game "$a"; end_game "$b"; check; continue; }
  xdotool windowfocus --sync "$da" type --delay 20 "A$round"
  xdotool windowfocus --sync "$db" type --delay 20 "B$round"
  # Both OKs in one go: the second Enter follows the first by a few milliseconds.
  xdotool windowfocus "$da" key Return windowfocus "$db" key Return
  for _ in $(seq 100); do
    xdotool search --all --pid "$a" --name '^Tessaril$' >/dev/null 2>&1 ||
      xdotool search --all --pid "$b" --name '^Tessaril$' >/dev/null 2>&1 || break
    sleep 0.1
  done
  sleep 2  # back on the menu: each game keeps its replay
  end_game "$a"
  end_game "$b"
  table=$(python3 "$here/replay_record.py" --check "$player") || fail "round $round: a replay beside another record"
  grep -q "^[12]\. A$round " <<<"$table" && grep -q "^[12]\. B$round " <<<"$table" ||
    fail "round $round: a record lost"
  watched=0
  for p in 1 2; do
    if [ -f "$player/replays/rec$p" ]; then
      plays_out "$player/replays/rec$p" && watched=$((watched + 1))
    fi
  done
  [ "$watched" -eq 2 ] || fail "round $round: $watched of the 2 records' replays play out"
  echo "round $round: $(head -n 2 <<<"$table" | tr '\n' ';') replays played out: $watched"
  check
done

echo "== the settings tool saves Чёткое while a game runs, then M in the game"
mkdir -p "$(dirname "$settings")"
printf '# mine\nmusic_volume = 40\n' >"$settings"
start_game s 860
g=$game
./tessaril-settings >"$work/tool.out" 2>&1 &
tool=$!
pids+=("$tool")
window_of "$tool" "Zelvorin2: Tessaril Settings" 20 >/dev/null || fail "no settings window"
sleep 1
xdotool mousemove 309 126 click 1  # the "Параметры" tab
sleep 0.5
xdotool mousemove 323 389 click 1  # "Чёткое"
xdotool mousemove 510 476 click 1  # "Сохранить"
sleep 1
grep -qx 'scaling = sharp' "$settings" || fail "the tool did not save sharp"
xdotool key Return  # the "Сохранено" box
gw=$(window_of "$g" "^Zelvorin 2" 5)
xdotool windowfocus --sync "$gw" key m
sleep 1
echo "after M:"; sed 's/^/    /' "$settings"
grep -qx 'scaling = sharp' "$settings" || fail "M in the game turned scaling back"
grep -qx 'music = off' "$settings" || fail "M was not kept"
grep -qx 'music_volume = 40' "$settings" && grep -qx '# mine' "$settings" || fail "the player's lines went"
end_game "$g"
kill "$tool" 2>/dev/null
grep -qx 'scaling = sharp' "$settings" || fail "the game's end turned scaling back"
check

echo "== settings files the game cannot read"
for kind in pipe utf16; do
  rm -f "$settings"
  if [ "$kind" = pipe ]; then
    mkfifo "$settings"
  else
    printf '\xff\xfem\0u\0s\0i\0c\0_\0v\0o\0l\0u\0m\0e\0 \0=\0 \x004\x000\0\n\0' >"$settings"
  fi
  [ "$kind" = pipe ] || cp -p "$settings" "$work/before"
  start_game f 860
  g=$game
  gw=$(window_of "$g" "^Zelvorin 2" 5)
  xdotool windowfocus --sync "$gw" key m key s
  sleep 1
  end_game "$g"
  said=$(grep -ac "tessaril.conf" "$work/f.err")
  echo "$kind: said $said time(s): $(grep -a tessaril.conf "$work/f.err" | LC_ALL=C tr -c '\n -~' '?')"
  [ "$said" -eq 1 ] || fail "$kind: said $said times"
  if [ "$kind" = pipe ]; then
    [ -p "$settings" ] || fail "the pipe was replaced"
  else
    cmp -s "$settings" "$work/before" || fail "the UTF-16 file was written"
  fi
  LC_ALL=C grep -q $'[\x80-\xff]' "$work/f.err" && fail "$kind: raw bytes on stderr"
  check
done
rm -f "$settings"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
