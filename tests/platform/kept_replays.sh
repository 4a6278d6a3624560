#!/usr/bin/env bash
# Replays that players already have must keep playing out, whatever changes in the game or in
# the replay format. tests/data/kept-replays/VERSION/ holds a player's folder as a released game
# left it (rec.zlv and the replays beside it), recorded by that game on the real picture pack;
# the real game plays each replay out headless to its recorded end (exit code 0, no divergence).
#   kept_replays.sh GAME RUN_FOLDER KEPT_REPLAYS_FOLDER
set -u
game=$(realpath "$1")
kept=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/tessaril-kept.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$2" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset DISPLAY WAYLAND_DISPLAY
status=0
count=0
for replay in "$kept"/*/replays/*; do
  count=$((count + 1))
  timeout 300 "$game" --replay "$replay" >"$work/out.txt" 2>"$work/err.txt"
  code=$?
  if [ "$code" -ne 0 ] || grep -q "replay" "$work/err.txt"; then
    echo "${replay#"$kept"/}: exit code $code (want 0), stderr:"
    cat "$work/err.txt"
    status=1
  fi
done
[ "$count" -ge 2 ] || { echo "fewer than two kept replays under $kept"; exit 1; }
exit "$status"
