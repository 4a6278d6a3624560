#!/usr/bin/env bash
# Starts the game headless, lets it run two seconds, asks it to quit with SIGTERM and expects it
# to have been running until then and to end with exit code 0. Its player's folder and settings
# are the test's own.
set -u
game="$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/tessaril-smoke.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
cd "$work" || exit 1
"$game" >smoke.out 2>&1 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "tessaril ended by itself within 2 s (exit code $?):"
  cat smoke.out
  exit 1
fi
. "$(dirname "$0")/end_with_sigterm.sh"
end_with_sigterm "$pid" 10 || exit 1
cat smoke.out
[ "$code" -eq 0 ] || { echo "tessaril exited with code $code"; exit 1; }
