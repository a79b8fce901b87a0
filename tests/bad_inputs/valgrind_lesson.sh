#!/usr/bin/env bash
# Plays one whole headless lesson under valgrind: no memory error and no leak, and the
# lesson must reach the menu. Exits 77 (skipped) when valgrind is not installed.
#
#   valgrind_lesson.sh PROGRAM SCRIPT
set -u
program=${1:?program}
script=${2:?script}

if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind lesson: valgrind not installed; skipped"
  exit 77
fi

events=$(valgrind --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=1 \
  "$program" --headless --script "$script" --clock 36000)
status=$?
if [ $status -ne 0 ]; then
  echo "valgrind lesson: $program exited $status under valgrind" >&2
  exit 1
fi
if [ "$(printf '%s\n' "$events" | tail -n 1)" != "run menu" ]; then
  echo "valgrind lesson: the lesson did not end in the menu; last events:" >&2
  printf '%s\n' "$events" | tail -n 5 >&2
  exit 1
fi
echo "valgrind lesson: $(basename "$program") played $(printf '%s\n' "$events" | grep -c '^ready') script steps, no error, no leak"
