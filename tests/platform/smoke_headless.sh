#!/usr/bin/env bash
# Starts the game headless in its run folder, lets it run two seconds, asks it to quit with
# SIGTERM and expects it to have been running until then and to end with exit code 0.
set -u
game="$1"
"$game" >smoke.out 2>&1 &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "tessaril ended by itself within 2 s (exit code $?):"
  cat smoke.out
  exit 1
fi
kill -TERM "$pid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "tessaril did not end within 10 s of SIGTERM"
  exit 1
fi
wait "$pid"
code=$?
cat smoke.out
rm -f smoke.out
[ "$code" -eq 0 ] || { echo "tessaril exited with code $code"; exit 1; }
