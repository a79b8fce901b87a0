#!/usr/bin/env bash
# Dumps the screen memory and the text after every line of each lesson script, at several
# fixed clocks, with the events printed, into OUT_DIR. Two builds give byte-identical
# folders when no screen, event or timing changed:
#   tools/screens_snapshot.sh build-old/bin /tmp/old; tools/screens_snapshot.sh build/bin /tmp/new
#   diff -r /tmp/old /tmp/new
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:?usage: screens_snapshot.sh BIN_DIR OUT_DIR}
out=${2:?usage: screens_snapshot.sh BIN_DIR OUT_DIR}
mkdir -p "$out"
clocks=${CLOCKS:-"36000 1234.5 86399"}

for script in "$here"/tests/lessons/*.script; do
  name=$(basename "$script" .script)
  drill=${name%%-*}
  for clock in $clocks; do
    dir=$out/$name-$clock
    mkdir -p "$dir"
    # After every key line, a dump of the memory and of the text.
    awk -v dir="$dir" '
      /^[[:space:]]*(#|$)/ { next }
      { print; n++; printf "dump %s/%04d.pic\ndump %s/%04d.txt\n", dir, n, dir, n }
    ' "$script" >"$dir/script"
    # No bank of the machine's own folders: the menu lists what the build alone gives it.
    XDG_DATA_HOME="$out/no-banks" XDG_DATA_DIRS="$out/no-banks" \
      "$bin/$drill" --headless --script "$dir/script" --clock "$clock" --data "$here/data" \
      >"$dir/events" 2>"$dir/stderr" || echo "status $?" >>"$dir/events"
    rm "$dir/script"
  done
done
echo "$(find "$out" -type f | wc -l) files in $out"
