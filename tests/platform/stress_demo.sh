#!/usr/bin/env bash
# The real game under stress: `tessaril --demo --windowed` plays by itself, headless, for the
# given seconds with a player's folder of its own and no records, then is asked to quit with
# SIGTERM. It must run the whole time, end with exit code 0, print no sanitizer report, keep its
# resident memory flat after the warm-up, and write no records: the demo's games never enter them.
#   stress_demo.sh GAME SECONDS [MAX_GROWTH_KB]
set -u
game=$(realpath "$1")
seconds="$2"
max_growth_kb="${3:-16384}"
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/tessaril-stress.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
records="$XDG_DATA_HOME/tessaril/rec.zlv"
cd "$work" || exit 1

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# LeakSanitizer's one known report at exit is inside libdbus, reached through SDL; it is
# suppressed by name, leak detection stays on for everything else.
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

"$game" --demo --windowed >out.txt 2>&1 &
pid=$!
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null; }

warmup=$((seconds / 4))
[ "$warmup" -lt 5 ] && warmup=5
start_kb=""
samples=()
for ((t = 1; t <= seconds; ++t)); do
  sleep 1
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "tessaril ended by itself after ${t} s (exit code $?):"
    cat out.txt
    exit 1
  fi
  if [ "$t" -eq "$warmup" ]; then start_kb=$(rss); fi
  if [ $((t % 5)) -eq 0 ]; then samples+=("${t}s:$(rss)kB"); fi
done
end_kb=$(rss)
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")

. "$here/end_with_sigterm.sh"
end_with_sigterm "$pid" 20 || exit 1

growth=$((end_kb - start_kb))
echo "stress: ${seconds} s of the demo; resident ${start_kb} kB after ${warmup} s warm-up," \
  "${end_kb} kB at the end (growth ${growth} kB), peak ${peak_kb} kB; records written:" \
  "$([ -f "$records" ] && echo yes || echo no)"
echo "stress: samples ${samples[*]}"
status=0
if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" out.txt; then
  echo "stress: a sanitizer reported:"
  status=1
fi
if [ "$code" -ne 0 ]; then
  echo "stress: exit code $code"
  status=1
fi
if [ -e "$records" ]; then
  echo "stress: the demo wrote the records"
  status=1
fi
if [ "$growth" -gt "$max_growth_kb" ]; then
  echo "stress: memory grew by ${growth} kB after the warm-up (at most ${max_growth_kb})"
  status=1
fi
[ "$status" -ne 0 ] && cat out.txt
exit "$status"
