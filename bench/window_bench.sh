#!/usr/bin/env bash
# The window's figures, one a line, each under a fresh Xvfb of its own with no window
# manager: the share of a core and the wake-ups a second (voluntary context switches) of
# the idle menu and while `tense` waits at its first prompt, the key-to-pixel time (median
# of 20 typed letters, read back from the window), the time to the first frame with content, the
# resident memory with the window at 1920x1080 and at 3840x2160, the time of one whole
# frame at 3840x2160 (with its parts, the scaler and two ways to put it, and the same frame
# made by SDL's renderer), and a headless start beside a C++ hello-world built the same way.
# The machine's other work moves these figures: compare runs made side by side.
#   bench/window_bench.sh BIN_DIR
# BIN_DIR holds the built drills, window_probe and window_frame_timer.
# SECONDS_MEASURED (default 5) sets the length of the idle measurement.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:?usage: bench/window_bench.sh BIN_DIR}" && pwd)
seconds=${SECONDS_MEASURED:-5}
probe=$bin/window_probe
source "$here/tests/support/xvfb.sh"
source "$here/bench/proc_sums.sh"
timer=$bin/window_frame_timer

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is not installed" >&2; exit 1; }
done
for program in "$bin/tense" "$probe" "$timer"; do
  [ -x "$program" ] || { echo "window_bench: $program has not been built" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
drill_pid=
stop_pid() {  # stops a process of ours, quietly
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop_pid "$drill_pid"
  stop_pid "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

# display WxH: a fresh Xvfb of that size in place of the last one; sets DISPLAY.
display() {
  stop_pid "$xvfb_pid"
  rm -f "$work/display"
  start_xvfb "$work" "$1" || { echo "window_bench: Xvfb did not start" >&2; exit 1; }
}

# drill: tense at its first prompt; sets drill_pid and window_id.
drill() {
  stop_pid "$drill_pid"
  (cd "$work" && exec "$bin/tense" --mute --data "$bin" 2>/dev/null) &
  drill_pid=$!
  window_id=$(timeout 15 xdotool search --sync --onlyvisible --pid "$drill_pid" | head -n1)
  "$probe" wait-row "$window_id" 10 'Do you want instructions' 15000 >/dev/null
}

# The nanoseconds its threads ran, and their voluntary context switches.
cpu_ns() { cpu_ns_of /proc/"$drill_pid"/task/*/schedstat; }
wakeups() { wakeups_of /proc/"$drill_pid"/task/*/status; }
resident_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$drill_pid/status"; }

# idle_figures WHAT [BEFORE]: the share of a core and the wake-ups a second of the process
# resting, with BEFORE, the wake-ups measured the same way before a change, beside them.
idle_figures() {
  sleep 1  # the first screen is drawn and the program rests
  local cpu0 wake0 ns0 cpu1 wake1 ns1
  cpu0=$(cpu_ns) wake0=$(wakeups) ns0=$(date +%s%N)
  sleep "$seconds"
  cpu1=$(cpu_ns) wake1=$(wakeups) ns1=$(date +%s%N)
  awk -v c=$((cpu1 - cpu0)) -v ns=$((ns1 - ns0)) -v w=$((wake1 - wake0)) -v what="$1" \
    -v before="${2:-}" 'BEGIN {
    printf "%s: %.3f%% of a core\n", what, 100 * c / ns
    printf "%s: %.1f wake-ups a second%s\n", what, w / (ns / 1e9), before == "" ? "" : " (" before ")" }'
}

display 1280x1024
(cd "$work" && exec "$bin/menu" --mute --data "$bin" 2>/dev/null) &
drill_pid=$!
window_id=$(timeout 15 xdotool search --sync --onlyvisible --pid "$drill_pid" | head -n1)
"$probe" wait-row "$window_id" 20 'Type a number' 15000 >/dev/null
idle_figures "the menu, idle"
drill
idle_figures "waiting at a prompt" \
  "7.5-8.0 while each put of the window waited for the display's answer"

xdotool windowfocus --sync "$window_id"
# The answer's cell: row 10, just after the question's "? ".
latency_us=$("$probe" key-latency "$window_id" 10 34 20)
awk -v us="$latency_us" 'BEGIN { printf "key to pixel: %.2f ms (median of 20 letters)\n", us / 1000 }'
stop_pid "$drill_pid"
drill_pid=

firsts=()
for _ in 1 2 3 4 5; do
  firsts+=("$(cd "$work" && "$probe" first-content 15000 "$bin/tense" --mute --data "$bin")")
done
printf '%s\n' "${firsts[@]}" | sort -n |
  awk '{ v[NR] = $1 } END { printf "first frame with content: %.1f ms (median of %d starts)\n", v[int((NR + 1) / 2)], NR }'

for size in 1920x1080 3840x2160; do
  display "$size"
  drill
  xdotool windowmove "$window_id" 0 0 windowsize "$window_id" "${size%x*}" "${size#*x}"
  sleep 1  # redrawn at the new size
  echo "resident memory, window at $size: $(resident_mb) MB"
done
stop_pid "$drill_pid"
drill_pid=
# On X11 the window hands its put to the display and goes on: the display reads the
# pixels after, before the next frame writes them.
echo "whole frame at 3840x2160, to its put handed to the display: $("$timer" 40) ms (median of 40)"
read -r scale_ms area_ms rows_ms plain_ms < <("$timer" 40 parts)
awk -v s="$scale_ms" -v a="$area_ms" -v r="$rows_ms" -v p="$plain_ms" -v parts="$(nproc)" 'BEGIN {
  printf "whole frame at 3840x2160, its parts: the scaler %.2f ms, then the put of the 4:3 picture as its own rectangle %.2f ms or of its whole window rows in one piece (as the window puts a large change) %.2f ms, %.0f%% less (medians of 40, side by side)\n", s, a, r, 100 * (a - r) / a
  printf "the scaler alone at 3840x2160: %.2f ms with its rows shared between threads (up to 4, %d cores here) and four pixels at a time, %.2f ms on one thread with the plain loops (medians of 40, side by side)\n", s, parts, p }'
# The other way to make a frame, measured only: SDL's renderer scaling a streaming texture,
# on the GPU where there is one (Mesa's llvmpipe or softpipe is GL without one).
for driver in "" software; do
  if line=$("$timer" 40 renderer ${driver:+"$driver"} 2>/dev/null); then
    read -r took used gl_name <<<"$line"
    case $gl_name in *llvmpipe* | *softpipe* | *swrast*) gl_name="$gl_name: no GPU here" ;; esac
    echo "whole frame at 3840x2160 by SDL's renderer ($used${gl_name:+, $gl_name}), a 320x200 streaming texture scaled to the 4:3 picture: $took ms (median of 40)"
  else
    echo "whole frame at 3840x2160 by SDL's renderer (${driver:-its own choice}): not measured, no renderer opened"
  fi
done
stop_pid "$xvfb_pid"
xvfb_pid=

# A headless start to the first prompt beside the build's hello-world (bench/hello_world.cpp,
# built like the drills), both run one after the other, many times.
hello=$bin/hello_world
if [ ! -x "$hello" ]; then  # an older build: the same program, built the same way here
  cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$bin/../CMakeCache.txt" 2>/dev/null || true)
  "${cxx:-c++}" -O2 -g -o "$work/hello" "$here/bench/hello_world.cpp"
  hello=$work/hello
fi
echo quit >"$work/quit.script"
runs=200 drill_us=0 hello_us=0
for _ in $(seq "$runs"); do
  start=${EPOCHREALTIME//[.,]/}
  "$bin/tense" --headless --script "$work/quit.script" --clock 36000 >/dev/null
  middle=${EPOCHREALTIME//[.,]/}
  "$hello" >/dev/null
  end=${EPOCHREALTIME//[.,]/}
  drill_us=$((drill_us + middle - start)) hello_us=$((hello_us + end - middle))
done
awk -v d="$drill_us" -v h="$hello_us" -v n="$runs" 'BEGIN {
  printf "headless start: %.2f ms, %.2f times a C++ hello-world (%.2f ms; mean of %d)\n",
         d / n / 1000, d / h, h / n / 1000, n }'
