#!/usr/bin/env bash
# Runs a validator on files and fails on any error or warning it reports; exits 77 (the test is
# skipped) when the validator is not installed.
#   validate.sh TOOL [ARGS...] FILES...
set -u
tool=$1
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "$tool is not installed: skipped (scripts/install-deps installs it)"
  exit 77
fi
output=$("$@" 2>&1)
status=$?
[ -n "$output" ] && echo "$output"
# desktop-file-validate and groff end with 0 after warnings; a warning here is a fault to fix.
if [ "$status" -ne 0 ] || grep -qiE '(^|[^a-z])(error|warning)[: ]' <<<"$output"; then
  echo "$tool found problems"
  exit 1
fi
echo "$tool: no problems"
