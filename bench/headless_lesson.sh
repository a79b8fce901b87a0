#!/usr/bin/env bash
# Wall time and peak memory of a whole headless lesson of each drill, and of a headless
# start to the first `ready`. Usage: bench/headless_lesson.sh [BIN_DIR] (default build/bin).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/bin}
lessons=$here/tests/lessons
runs=${RUNS:-20}
quit_script=$(mktemp)
trap 'rm -f "$quit_script"' EXIT
echo quit >"$quit_script"

measure() {  # label, drill, script: mean wall time over $runs runs and the largest peak RSS
  local label=$1 drill=$2 script=$3 total_ns=0 peak_kb=0 start end kb
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    kb=$(/usr/bin/time -f '%M' "$bin/$drill" --headless --script "$script" --clock 36000 2>&1 >/dev/null | tail -n 1)
    end=$(date +%s%N)
    total_ns=$((total_ns + end - start))
    ((kb > peak_kb)) && peak_kb=$kb
  done
  awk -v l="$label" -v ns="$total_ns" -v n="$runs" -v kb="$peak_kb" \
    'BEGIN { printf "%-30s %7.2f ms wall (mean of %d)  %6d KiB peak RSS\n", l, ns / n / 1e6, n, kb }'
}

measure "tense: start to first ready" tense "$quit_script"
measure "tense: whole lesson" tense "$lessons/tense.script"
measure "joiner: whole lesson" joiner "$lessons/joiner.script"
