#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build side by side for a time budget and reports the
# executions and time of each. Exits 1 if any fuzzer found a crash, hang, leak or failed
# check; the input that did it is kept in BUILD/findings/TARGET/.
#
#   fuzz/run_fuzzers.sh BUILD SECONDS [WORKERS] [TARGET...]
#
# WORKERS processes run per fuzzer (default 1), each for SECONDS. New interesting inputs
# go to BUILD/corpus/TARGET; the small committed corpus in fuzz/corpus/ is only read, and
# the bank reader starts from the example banks in docs/examples as well.
set -u

build=$(realpath "${1:?usage: run_fuzzers.sh BUILD SECONDS [WORKERS] [TARGET...]}")
seconds=${2:?seconds}
workers=${3:-1}
shift $(( $# < 3 ? $# : 3 ))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_picture fuzz_macros fuzz_tense fuzz_joiner fuzz_bank_file)
source_dir=$(cd "$(dirname "$0")/.." && pwd)

max_len_for() {
  case "$1" in
    fuzz_picture) echo 20000 ;;  # room for every picture size and a little more
    fuzz_tense | fuzz_joiner) echo 4098 ;;  # two clock bytes and the key budget
    *) echo 4096 ;;
  esac
}

run_one() {
  local target=$1
  local work="$build/runs/$target" corpus="$build/corpus/$target"
  local findings="$build/findings/$target"
  rm -rf "$work" "$findings"
  mkdir -p "$work" "$corpus" "$findings"
  local seeds=("$source_dir/fuzz/corpus/$target")
  [ "$target" = fuzz_bank_file ] && seeds+=("$source_dir/docs/examples")
  local args=(-max_total_time="$seconds" -max_len="$(max_len_for "$target")" -timeout=10
              -rss_limit_mb=2048 -error_exitcode=1 -timeout_exitcode=1 -print_final_stats=1
              -artifact_prefix="$findings/" "$corpus" "${seeds[@]}")
  if [ "$workers" -gt 1 ]; then
    (cd "$work" && "$build/bin/$target" -jobs="$workers" -workers="$workers" "${args[@]}" \
      >"$work/parent.log" 2>&1)
  else
    (cd "$work" && "$build/bin/$target" "${args[@]}" >"$work/fuzz-0.log" 2>&1)
  fi
  echo $? >"$work/status"
}

for target in "${targets[@]}"; do
  if [ ! -x "$build/bin/$target" ]; then
    echo "run_fuzzers: $build/bin/$target is not built" >&2
    exit 1
  fi
done

for target in "${targets[@]}"; do run_one "$target" & done
wait

failed=0
for target in "${targets[@]}"; do
  work="$build/runs/$target"
  runs=$(cat "$work"/fuzz-*.log 2>/dev/null | sed -n 's/^Done \([0-9]*\) runs in.*/\1/p' |
         awk '{ n += $1 } END { print n + 0 }')
  secs=$(cat "$work"/fuzz-*.log 2>/dev/null | sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' |
         awk '{ n += $1 } END { print n + 0 }')
  found=$(find "$build/findings/$target" -type f | wc -l)
  if [ "$found" -gt 0 ] || [ "$(cat "$work/status")" != 0 ] ||
     grep -qE '^==[0-9]+==ERROR|^SUMMARY: |FAILED CHECK|deadly signal' "$work"/*.log; then
    failed=1
    echo "$target: FINDING after $runs runs; see $work/ and $build/findings/$target/"
    grep -hE -A3 'FAILED CHECK|^==[0-9]+==ERROR|^SUMMARY: ' "$work"/*.log | head -20
  else
    rate=$(awk -v r="$runs" -v s="$secs" 'BEGIN { printf "%.0f", (s > 0 ? r / s : 0) }')
    echo "$target: $runs runs in $secs process-seconds ($workers x ${seconds}s, $rate a second), no finding"
  fi
done
exit $failed
