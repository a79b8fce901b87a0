#!/bin/bash
# The menu's list of forty banks in a window, under Xvfb with openbox, driven by xdotool:
# Page Down and the arrows scroll it, a lesson on a bank and back brings the list again
# (read from the memory of the banks listed: within the hand-over limit), and a bank with
# faults shows them until a key comes back to the list. Each screen is checked by its
# pixels against the headless mode's screen after the same keys.
#   bank_list_window.sh BIN_DIR PROBE
bin_dir=${1:?usage: bank_list_window.sh BIN_DIR PROBE}
probe=${2:?usage: bank_list_window.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

limit_ms=${WINDOW_HANDOVER_LIMIT_MS:-250}
cursor_px=16  # a screen may differ from the headless one by its blinking cursor only

start_openbox

# The suite as installed, and forty banks of a teacher's, one with faults, one misnamed.
copy_suite
banks=$work/banks
mkdir -p "$banks" "$work/empty"
sentences=$(sed -n '/^title: /,$p' "$(dirname "$0")/../../docs/examples/seaside.tense.txt" | tail -n +2)
for n in $(seq -w 1 40); do
  printf 'title: Bank %s\n%s\n' "$n" "$sentences" >"$banks/bank$n.tense.txt"
done
printf 'title: Harbour\nThe sea | sea\n' >"$banks/harbour.tense.txt"
echo "Remember the seaside bank." >"$banks/notes.txt"
# No bank of the machine's own folders, no configuration of its own.
places=(XDG_DATA_HOME="$work/empty" XDG_DATA_DIRS="$work/empty" XDG_CONFIG_HOME="$work/empty")

headless_screen() {  # PROGRAM FILE LINE...: the screen after these script lines, at the next key wait
  local program=$1 file=$2
  shift 2
  { printf '%s\n' "$@"; echo "dump $file"; } >"$work/script"
  env "${places[@]}" "$suite/$program" --headless --script "$work/script" --clock 36000 \
    --banks "$banks" >/dev/null 2>&1
  [ -s "$file" ] || { fail "no headless screen of $program"; finish; }
}
headless_screen menu "$work/menu.png"
headless_screen menu "$work/paged.png" 'key pgdn' 'key pgdn' 'key down'
headless_screen menu "$work/faults.png" 'key up' 'key up' 'key up' 'key enter'
headless_screen menu "$work/end.png" 'key up' 'key up' 'key up'
{ echo "dump $work/lesson.png"; } >"$work/script"
"$suite/tense" --headless --script "$work/script" --clock 36000 --bank "$banks/bank06.tense.txt" \
  >/dev/null 2>&1

shows() {  # PNG WHAT: the window shows that screen within 10 s
  "$probe" wait-screen "$window_id" "$1" 10000 "$cursor_px" >"$work/shown" 2>"$work/probe.err" ||
    { fail "$2: the window does not show it"; cat "$work/probe.err"; return 1; }
}
# timed KEY PNG WHAT: presses KEY and times it until the window shows PNG.
timed() {
  "$probe" wait-screen "$window_id" "$2" 10000 "$cursor_px" >"$work/shown" 2>"$work/probe.err" &
  local watcher=$! start
  now_us
  start=$now
  press "$1"
  wait "$watcher" || { fail "$3: the window does not show it"; cat "$work/probe.err"; return 1; }
  local took_ms=$((($(sed -n 's/^shown_at_us //p' "$work/shown") - start) / 1000))
  echo "$3: ${took_ms} ms from the key to the screen"
  [ "$took_ms" -le "$limit_ms" ] || fail "$3: took ${took_ms} ms (limit ${limit_ms} ms)"
}

echo "--- the menu lists the banks in a window"
(cd "$work" && exec env "${places[@]}" SDL_AUDIODRIVER=dummy "$suite/menu" --mute \
  --banks "$banks" 2>"$work/stderr") &
drill_pid=$!
window_id=$(window_of "$drill_pid")
[ -n "$window_id" ] || { fail "no window appeared"; finish; }
shows "$work/menu.png" "the menu's first screen" || finish
xdotool windowfocus --sync "$window_id"

echo "--- Page Down twice and Down: the list scrolled, as in the headless mode"
press Next Next Down
shows "$work/paged.png" "the list after Page Down, Page Down, Down"

echo "--- a lesson on the highlighted bank, and back to the list"
timed Return "$work/lesson.png" "Enter on Bank 06 -> its lesson"
timed Escape "$work/menu.png" "Escape -> the list again"

echo "--- a bank with faults shows them; a key comes back to the list"
press Up Up Up Return
shows "$work/faults.png" "the faults of harbour.tense.txt"
press space
shows "$work/end.png" "back to the list's foot"
press q
for _ in $(seq 100); do
  kill -0 "$drill_pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$drill_pid" 2>/dev/null && fail "Q did not end the menu"
finish
