#!/usr/bin/env bash
# A whole headless lesson of each drill in a fresh process, beside a headless start to the
# first `ready` and `--version`:
# - wall time and peak memory (means of RUNS runs, default 20);
# - CPU time, user and system, as a ratio to `--version`'s: medians of CPU_RUNS runs
#   (default 300) taken in turn, counted by the kernel for each process (child_cpu);
# - the page faults of each (medians too), which vary by a few where the time varies by far
#   more;
# - instructions, counted by callgrind, when valgrind is installed.
# Each beside the figure measured the same way on main at 672c916, before the fresh
# lesson's first-time work was cut (on the development machine, 2026-12-26).
# Usage: bench/headless_lesson.sh [BIN_DIR] (default build/bin; child_cpu is built there
# by `make bench`).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/bin}
lessons=$here/tests/lessons
runs=${RUNS:-20}
cpu_runs=${CPU_RUNS:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quit_script=$work/quit.script
echo quit >"$quit_script"

declare -A before=(
  [tense_cpu]=1.42 [joiner_cpu]=1.50
  [version_faults]=149 [tense_faults]=206 [joiner_faults]=199
  [version_ir]=2167428 [ready_ir]=2620214 [tense_ir]=8090381 [joiner_ir]=9043725
)
figure() {  # label, value now, key of the figure before
  printf '%-48s %10s %10s\n' "$1" "$2" "${before[$3]}"
}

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

tense=("$bin/tense" --headless --script "$lessons/tense.script" --clock 36000)
joiner=("$bin/joiner" --headless --script "$lessons/joiner.script" --clock 36000)
printf '%-48s %10s %10s\n' "" "now" "before"

# CPU time in turn: each round runs a tense lesson, a joiner lesson and --version once.
if [ -x "$bin/child_cpu" ]; then
  for _ in $(seq "$cpu_runs"); do
    "$bin/child_cpu" "${tense[@]}" >>"$work/tense.us"
    "$bin/child_cpu" "${joiner[@]}" >>"$work/joiner.us"
    "$bin/child_cpu" "$bin/tense" --version >>"$work/version.us"
  done
  median() {  # name [column]: the median of a column (1, CPU microseconds; 2, page faults)
    awk -v c="${2:-1}" '{ print $c }' "$work/$1.us" | sort -n |
      awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
  }
  ratio() { awk -v a="$(median "$1")" -v b="$(median "$2")" 'BEGIN { printf "%.2f", a / b }'; }
  ms() { awk -v us="$(median "$1")" 'BEGIN { printf "%.2f ms", us / 1000 }'; }
  echo "(CPU medians of $cpu_runs runs: tense lesson $(ms tense), joiner lesson $(ms joiner)," \
    "--version $(ms version))"
  figure "tense fresh lesson CPU / --version CPU" "$(ratio tense version)" tense_cpu
  figure "joiner fresh lesson CPU / --version CPU" "$(ratio joiner version)" joiner_cpu
  figure "page faults: --version" "$(median version 2)" version_faults
  figure "page faults: tense whole lesson" "$(median tense 2)" tense_faults
  figure "page faults: joiner whole lesson" "$(median joiner 2)" joiner_faults
else
  echo "CPU time ratios skipped: $bin/child_cpu is not built (make bench builds it)"
fi

# Instructions of one run each, as callgrind counts them.
if command -v valgrind >/dev/null; then
  instructions() {  # command...: the instructions callgrind collected
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
      sed -n 's/^==[0-9]*== Collected : *//p'
  }
  figure "instructions: --version" "$(instructions "$bin/tense" --version)" version_ir
  figure "instructions: tense start to first ready" \
    "$(instructions "$bin/tense" --headless --script "$quit_script" --clock 36000)" ready_ir
  figure "instructions: tense whole lesson" "$(instructions "${tense[@]}")" tense_ir
  figure "instructions: joiner whole lesson" "$(instructions "${joiner[@]}")" joiner_ir
else
  echo "instruction counts skipped: valgrind is not installed"
fi
