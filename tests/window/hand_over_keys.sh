#!/bin/bash
# Keys typed for the program being left are dropped at a hand-over: Escape in a drill,
# then at once a key the menu would take (a lesson's number, Enter), brings the menu back
# and the menu stays, in the same window, under Xvfb with xdotool. Then the menu still
# takes a key typed once it shows.
#   hand_over_keys.sh BIN_DIR PROBE
bin_dir=${1:?usage: hand_over_keys.sh BIN_DIR PROBE}
probe=${2:?usage: hand_over_keys.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

stays_s=1.5  # a key that reached the menu would have started its lesson well before this
cursor_px=16   # a screen may differ from the headless one by its blinking cursor only

copy_suite

# headless_screen PROGRAM FILE: the program's first screen, from the headless mode.
headless_screen() {
  echo "dump $2" >"$work/script"
  "$suite/$1" --headless --script "$work/script" --clock 36000 >/dev/null 2>&1
  [ -s "$2" ] || { fail "no headless screen of $1"; finish; }
}
for program in menu tense joiner; do headless_screen "$program" "$work/$program.png"; done

# shows PROGRAM MS WHAT: the window shows the program's first screen within MS.
shows() {
  "$probe" wait-screen "$window_id" "$work/$1.png" "$2" "$cursor_px" >/dev/null 2>"$work/probe.err" ||
    { fail "$3: the window does not show $1"; cat "$work/probe.err"; return 1; }
}

(cd "$work" && exec "$suite/menu" --mute 2>"$work/stderr") &
drill_pid=$!
window_id=$(window_of "$drill_pid")
[ -n "$window_id" ] || { fail "no window appeared"; finish; }
shows menu 10000 "the menu's first screen" || finish
xdotool windowfocus --sync "$window_id"

# Both keys are typed during the pauses of tense's first instructions page, so both wait
# in the window's type-ahead when its banner takes the Escape: whatever the machine's pace,
# the second key was typed for tense. Each row: the key typed right after Escape.
for after in 1 2 Return; do
  what="Escape then $after, typed during tense's pause"
  press 1
  shows tense 10000 "$what: the lesson chosen" || finish
  press y Return
  expect_row 10 'The indicative mood' 10000 "$what: the first instructions page" || finish
  press Escape "$after"
  shows menu 10000 "$what: back to the menu" || finish
  sleep "$stays_s"
  shows menu 1 "$what: the menu after ${stays_s} s (the key reached it)" || finish
done

echo "--- a key typed once the menu shows is taken"
press 2
shows joiner 10000 "2 in the menu" || finish
press Escape
shows menu 10000 "Escape in joiner" || finish
press q
wait_for_end 10 "Q in the menu" && { [ "$drill_status" -eq 0 ] || fail "Q: exit status $drill_status"; }
finish
