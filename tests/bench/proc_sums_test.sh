#!/bin/bash
# The window benchmark's sums over a process's threads, from files laid out as /proc's:
# CPU times past 2^31 ns (2.1 s) and many threads add up exactly.
#   proc_sums_test.sh SOURCE_DIR
source "${1:?usage: proc_sums_test.sh SOURCE_DIR}/bench/proc_sums.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check WHAT FUNCTION EXPECTED CONTENT...: each CONTENT one task's file.
check() {
  local what=$1 function=$2 expected=$3 files=() n=0 content actual
  shift 3
  for content in "$@"; do
    n=$((n + 1))
    printf '%b' "$content" >"$work/$what-$n"
    files+=("$work/$what-$n")
  done
  actual=$("$function" "${files[@]}")
  if [ "$actual" != "$expected" ]; then
    echo "FAIL: $what: $actual, expected $expected"
    failures=$((failures + 1))
  fi
}

status() { printf 'Name:\tdrill\nvoluntary_ctxt_switches:\t%s\nnonvoluntary_ctxt_switches:\t7\n' "$1"; }

check "one thread under 2^31 ns" cpu_ns_of 1500000000 '1500000000 20 3\n'
check "one thread past 2^31 ns" cpu_ns_of 3000000000 '3000000000 20 3\n'
check "threads adding up past 2^32 ns" cpu_ns_of 5000000001 '2500000000 1 1\n' '2500000001 1 1\n'
check "a minute of CPU" cpu_ns_of 60000000000 '60000000000 9 9\n'
check "wake-ups of one thread" wakeups_of 12 "$(status 12)"
check "wake-ups past 2^31" wakeups_of 4294967296 "$(status 2147483648)" "$(status 2147483648)"
check "no involuntary switches counted" wakeups_of 0 "$(status 0)"

[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
