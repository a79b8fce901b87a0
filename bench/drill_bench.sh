#!/usr/bin/env bash
# The drills' own figures, each beside the figure measured the same way before the
# screen was drawn by bytes and macros read once (main at 434fb0d, on the development
# machine, 2026-12-23):
# - whole lessons a second of each drill, one after another in one process;
# - a whole headless lesson's wall time, as a ratio to `--version` and to a C++
#   hello-world built the same way (medians of runs taken in turn);
# - each drill fuzzer's executions a second, one process, from the committed corpus.
#   bench/drill_bench.sh BIN_DIR FUZZ_BIN_DIR
# BIN_DIR holds the drills, lesson_bench and hello_world; FUZZ_BIN_DIR the fuzzers of a
# fuzz build. RUNS (default 100) wall-time runs, FUZZ_SECONDS (default 30) per fuzzer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:?usage: bench/drill_bench.sh BIN_DIR FUZZ_BIN_DIR}" && pwd)
fuzz_bin=$(cd "${2:?usage: bench/drill_bench.sh BIN_DIR FUZZ_BIN_DIR}" && pwd)
runs=${RUNS:-100}
fuzz_seconds=${FUZZ_SECONDS:-30}
lessons=$here/tests/lessons

declare -A before=(
  [tense_rate]=201 [joiner_rate]=170
  [tense_to_version]=1.90 [tense_to_hello]=7.62
  [joiner_to_version]=2.11 [joiner_to_hello]=8.48
  [fuzz_tense]=248 [fuzz_joiner]=96
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

figure() {  # label, value now, key of the figure before
  printf '%-48s %10s %10s\n' "$1" "$2" "${before[$3]}"
}
printf '%-48s %10s %10s\n' "" "now" "before"

# Lessons a second in one process.
"$bin/lesson_bench" --benchmark_format=csv --benchmark_min_time=2 2>/dev/null >"$work/lessons.csv"
rate() {  # benchmark name: its items_per_second
  awk -F, -v name="$1" 'NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    index($1, name) { printf "%.0f", $col["items_per_second"] }' "$work/lessons.csv"
}
figure "tense lessons a second, in one process" "$(rate tense_lesson)" tense_rate
figure "joiner lessons a second, in one process" "$(rate joiner_lesson)" joiner_rate

# Wall times, in microseconds, of a whole lesson, --version and the hello-world in turn.
wall_us() {  # command...: appends its wall time to $work/<first word>.us
  local start=${EPOCHREALTIME//[.,]/}
  "${@:2}" >/dev/null 2>&1 || true
  echo $((${EPOCHREALTIME//[.,]/} - start)) >>"$work/$1.us"
}
for _ in $(seq "$runs"); do
  wall_us tense "$bin/tense" --headless --script "$lessons/tense.script" --clock 36000 --data "$here/data"
  wall_us joiner "$bin/joiner" --headless --script "$lessons/joiner.script" --clock 36000 --data "$here/data"
  wall_us version "$bin/tense" --version
  wall_us hello "$bin/hello_world"
done
median() { sort -n "$work/$1.us" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$(median "$1")" -v b="$(median "$2")" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v us="$(median "$1")" 'BEGIN { printf "%.2f ms", us / 1000 }'; }
echo "(medians of $runs runs: tense lesson $(ms tense), joiner lesson $(ms joiner)," \
  "--version $(ms version), hello-world $(ms hello))"
figure "tense whole headless lesson / --version" "$(ratio tense version)" tense_to_version
figure "tense whole headless lesson / hello-world" "$(ratio tense hello)" tense_to_hello
figure "joiner whole headless lesson / --version" "$(ratio joiner version)" joiner_to_version
figure "joiner whole headless lesson / hello-world" "$(ratio joiner hello)" joiner_to_hello

# Executions a second of each drill fuzzer, alone, new inputs kept out of the source tree.
for target in fuzz_tense fuzz_joiner; do
  mkdir -p "$work/$target"
  (cd "$work/$target" && "$fuzz_bin/$target" -max_total_time="$fuzz_seconds" -max_len=4098 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work/$target" \
    "$here/fuzz/corpus/$target" >"$work/$target.log" 2>&1) || true
  execs=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/$target.log")
  figure "$target executions a second (${fuzz_seconds} s)" "${execs:-failed}" "$target"
done
