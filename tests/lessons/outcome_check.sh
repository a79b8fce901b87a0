#!/usr/bin/env bash
# Plays one lesson script headless at a fixed clock with a results file and compares what
# came of it (the events, the exit status, standard error and the results file, its dates
# left out since they are the machine's time) with the committed outcome. A mismatch
# leaves NAME-ACTUAL.txt beside the expected file, to look at and, if right, copy over it.
#   outcome_check.sh BIN_DIR DATA_DIR SCRIPT EXPECTED
set -uo pipefail
bin=${1:?usage: outcome_check.sh BIN_DIR DATA_DIR SCRIPT EXPECTED}
data=${2:?}
script=${3:?}
expected=${4:?}
name=$(basename "$script" .script)
drill=${name%%-*}
actual=${expected%.txt}-ACTUAL.txt
clock=36000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# In the work folder, so that the results file's name in the events is the same each run;
# no configuration file of the machine's user is read, nor a bank of the machine's folders.
(cd "$work" && XDG_CONFIG_HOME="$work" XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" \
  "$bin/$drill" --headless --script "$script" \
  --clock "$clock" --data "$data" --results results.csv >events 2>stderr)
status=$?

{
  echo "# $name at clock $clock: events"
  cat "$work/events"
  echo "# exit status"
  echo "$status"
  echo "# standard error"
  cat "$work/stderr"
  echo "# results.csv (its byte-order mark shown as \\ufeff, each CR before LF as \\r)"
  if [[ -e $work/results.csv ]]; then
    LC_ALL=C sed -E -e '1s/^\xEF\xBB\xBF/\\ufeff/' \
      -e 's/^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2},/DATE,/' \
      -e 's/\r$/\\r/' "$work/results.csv"
  else
    echo "(no file)"
  fi
} >"$work/outcome"

if [[ -e $expected ]] && cmp -s "$expected" "$work/outcome"; then
  rm -f "$actual"
  exit 0
fi
cp "$work/outcome" "$actual"
if [[ -e $expected ]]; then
  diff -u "$expected" "$actual"
else
  echo "no expected outcome $expected"
fi
echo "the outcome of $name differs: see $actual"
exit 1
