#!/usr/bin/env bash
# Runs a checker on a file and fails on anything it reports; skipped (77) when the
# checker is not installed.  run_checker.sh TOOL [ARGS...] FILE
set -u
if ! command -v "$1" >/dev/null 2>&1; then
  echo "SKIP: $1 is not installed"
  exit 77
fi
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
  echo "FAIL: $1 reports problems (status $status)"
  exit 1
fi
# desktop-file-validate ends with status 0 on hints and warnings; any line it prints counts.
if [ "$1" = desktop-file-validate ] && [ -n "$output" ]; then
  echo "FAIL: desktop-file-validate printed the lines above"
  exit 1
fi
echo "$1: no problem in ${*: -1}"
