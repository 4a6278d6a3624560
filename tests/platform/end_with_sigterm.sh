# Sourced by the headless runs of the game: end_with_sigterm PID SECONDS [SIGNAL] asks the game to
# quit with SIGTERM (SDL makes it a quit event), or with SIGNAL (a name such as INT), waits up to
# SECONDS for it to end, kills it if it did not, and sets $code to its exit code (or 1 with a
# message when it had to be killed).
end_with_sigterm() {
  local pid=$1 seconds=$2 signal=${3:-TERM}
  kill -"$signal" "$pid"
  for _ in $(seq 1 $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echo "tessaril did not end within ${seconds} s of SIG${signal}"
    code=1
    return 1
  fi
  wait "$pid"
  code=$?
}
