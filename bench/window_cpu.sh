#!/usr/bin/env bash
# Share of one core that `tense` uses while it waits for a key at its first prompt, in a
# window under Xvfb. Usage: bench/window_cpu.sh [BIN_DIR] (default build/bin).
# SECONDS_MEASURED (default 5) sets the length of the measurement.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/bin}
seconds=${SECONDS_MEASURED:-5}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_cpu: $tool is not installed" >&2; exit 1; }
done
[ -x "$bin/tense" ] || { echo "window_cpu: $bin/tense has not been built" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
drill_pid=
cleanup() {
  [ -n "$drill_pid" ] && kill "$drill_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

source "$here/tests/support/xvfb.sh"
start_xvfb "$work" || { echo "window_cpu: Xvfb did not start" >&2; exit 1; }

"$bin/tense" --mute 2>/dev/null &
drill_pid=$!
timeout 10 xdotool search --sync --onlyvisible --name '^tense$' >/dev/null
sleep 1  # start-up done: the drill waits at its first prompt

# utime + stime of the process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$drill_pid/stat"; }
ticks_per_second=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_ns=$(date +%s%N)

awk -v t=$((end_ticks - start_ticks)) -v hz="$ticks_per_second" -v ns=$((end_ns - start_ns)) \
  'BEGIN { printf "tense waiting for a key in a window: %.2f%% of one core (over %.1f s)\n",
           100 * t / hz / (ns / 1e9), ns / 1e9 }'
