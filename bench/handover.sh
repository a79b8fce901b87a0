#!/usr/bin/env bash
# The hand-over between the suite's programs in one window, under Xvfb with openbox: the
# time from a key press to the next program's first screen, read from the window's pixels.
# Escape in tense -> the menu, Enter in the menu -> tense, RUNS times each; and beside it
# the hand-over by exec (a `menu` that is another file: the window closes and a new one
# opens), as every hand-over was before the programs shared one window.
#   bench/handover.sh [BIN_DIR]     (BIN_DIR holds grammar-drills, its names, window_probe)
# The times include xdotool's start (a few ms): they are an upper bound.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/bin}
probe=$bin/window_probe
runs=${RUNS:-20}
source "$here/tests/support/xvfb.sh"
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "handover: $tool is not installed; skipped"; exit 0; }
done
[ -x "$probe" ] || { echo "handover: $probe is not built (make test builds it); skipped"; exit 0; }

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work" || { echo "handover: Xvfb did not start"; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

screen_of() {  # PROGRAM FILE: the program's first screen, from the headless mode
  echo "dump $2" >"$work/script"
  "$bin/$1" --headless --script "$work/script" --clock 36000 >/dev/null 2>&1
}
screen_of menu "$work/menu.png"
screen_of tense "$work/tense.png"

"$bin/menu" --mute 2>/dev/null &
pids+=($!)
window=$(timeout 15 xdotool search --sync --onlyvisible --pid "${pids[-1]}" | head -n1)
[ -n "$window" ] || { echo "handover: no window"; exit 1; }
"$probe" wait-screen "$window" "$work/menu.png" 10000 16 >/dev/null || exit 1
xdotool windowfocus --sync "$window"

# time KEY PNG: milliseconds from the key to the window showing PNG.
time_key() {
  "$probe" wait-screen "$window" "$2" 10000 16 >"$work/shown" &
  local watcher=$! start
  sleep 0.05  # the watcher is looking
  start=${EPOCHREALTIME//[.,]/}
  xdotool key --delay 0 "$1"
  wait "$watcher" || { echo "handover: the window never showed $2"; exit 1; }
  echo $((($(sed -n 's/^shown_at_us //p' "$work/shown") - start) / 1000))
}
to_drill=()
to_menu=()
for _ in $(seq "$runs"); do
  to_drill+=("$(time_key Return "$work/tense.png")")
  to_menu+=("$(time_key Escape "$work/menu.png")")
done
report() {  # LABEL TIMES...
  local label=$1
  shift
  printf '%s\n' "$@" | sort -n | awk -v l="$label" -v n="$#" '
    { t[NR] = $1; sum += $1 }
    END { printf "%-32s median %4d ms  min %4d ms  max %4d ms  mean %6.1f ms (%d runs)\n",
                 l, t[int((n + 1) / 2)], t[1], t[n], sum / n, n }'
}
kill "${pids[-1]}" 2>/dev/null

# The same Escape with a menu that is a copy (another file): started by exec.
copy=$work/copy
mkdir -p "$copy"
cp "$bin/grammar-drills" "$copy/menu"
cp "$bin/grammar-drills" "$copy/tense"
[ -e "$bin/grammar-drills-window.so" ] && cp "$bin/grammar-drills-window.so" "$copy/"  # the window
find "$bin" -maxdepth 1 -iname '*.pic' -exec cp {} "$copy/" \;
by_exec=()
for _ in $(seq "$runs"); do
  "$copy/tense" --mute 2>/dev/null &
  pid=$!
  pids+=("$pid")
  old=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" | head -n1)
  "$probe" wait-screen "$old" "$work/tense.png" 10000 16 >/dev/null || exit 1
  xdotool windowfocus --sync "$old"
  start=${EPOCHREALTIME//[.,]/}
  xdotool key --delay 0 Escape
  # The new window may even get the old one's id: look at whatever window the process has
  # until one shows the menu.
  shown=
  for _ in $(seq 400); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
    if [ -n "$window" ] &&
      "$probe" wait-screen "$window" "$work/menu.png" 50 16 >"$work/shown" 2>/dev/null; then
      shown=yes
      break
    fi
  done
  [ -n "$shown" ] || { echo "handover: the menu never showed after the exec"; exit 1; }
  by_exec+=($((($(sed -n 's/^shown_at_us //p' "$work/shown") - start) / 1000)))
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done

report "Enter in the menu -> tense" "${to_drill[@]}"
report "Escape in tense -> the menu" "${to_menu[@]}"
report "Escape -> the menu, by exec" "${by_exec[@]}"
