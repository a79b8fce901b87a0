#!/usr/bin/env bash
# `grammar-drills check FILE...` as a teacher runs it, from the folder of the files: each
# row of the table is the arguments, the status expected, and the committed text expected
# on standard output (or "-" for nothing there, with the usage on standard error). A text
# that differs is left beside its expected file as NAME-ACTUAL.txt.
#   check_command_test.sh EXECUTABLE
set -u
program=${1:?usage: check_command_test.sh EXECUTABLE}
here=$(cd "$(dirname "$0")/check" && pwd)
expected_dir=$(cd "$(dirname "$0")/check-expected" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0

# args (split at blanks) | status | expected standard output
rows=(
  "seaside.tense.txt|0|ready.txt"
  "seaside.tense.txt pets.joiner.txt short.tense.txt shopping-list.txt missing.joiner.txt|1|all.txt"
  "short.tense.txt|1|short.txt"
  "shopping-list.txt|1|misnamed.txt"
  "-- seaside.tense.txt|0|ready.txt"
  "|2|-"
  "--|2|-"
  "--quiet seaside.tense.txt|2|-"
)

for row in "${rows[@]}"; do
  IFS='|' read -r args status expected <<<"$row"
  # shellcheck disable=SC2086
  (cd "$here" && "$program" check $args) >"$out/stdout" 2>"$out/stderr"
  got=$?
  if [ "$got" != "$status" ]; then
    echo "FAIL: check $args: status $got, expected $status"
    failed=1
  fi
  if [ "$expected" = "-" ]; then
    if [ -s "$out/stdout" ] || ! grep -q "^  grammar-drills check FILE\.\.\. " "$out/stderr"; then
      echo "FAIL: check $args: expected nothing on stdout and the usage on stderr; got:"
      cat "$out/stdout" "$out/stderr"
      failed=1
    fi
  elif ! cmp -s "$out/stdout" "$expected_dir/$expected"; then
    echo "FAIL: check $args: the output differs from $expected:"
    diff "$expected_dir/$expected" "$out/stdout"
    cp "$out/stdout" "$expected_dir/${expected%.txt}-ACTUAL.txt"
    failed=1
  elif [ -s "$out/stderr" ]; then
    echo "FAIL: check $args: unexpected text on stderr:"
    cat "$out/stderr"
    failed=1
  fi
done
# The help of the suite's executable names the command; a drill's does not.
if ! "$program" --help | grep -q "^  grammar-drills check FILE\.\.\. "; then
  echo "FAIL: grammar-drills --help does not name the check command"
  failed=1
fi
[ "$failed" = 0 ] && echo "every row as expected"
exit "$failed"
