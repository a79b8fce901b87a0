#!/bin/bash
# The suite's files changed while the menu runs, under Xvfb with xdotool. The executable
# replaced by a new file at its path (as a package upgrade does) is still this program:
# the lesson chosen starts in the same process and window, with the options it was
# started with (--mute: nothing sounds). A drill's link deleted: choosing it leaves the
# menu on the screen, in the same window, with one line saying so, and a beep.
#   changed_beside.sh BIN_DIR PROBE
bin_dir=${1:?usage: changed_beside.sh BIN_DIR PROBE}
probe=${2:?usage: changed_beside.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

cursor_px=16  # a screen may differ from the headless one by its blinking cursor only

copy_suite
for program in menu tense; do
  echo "dump $work/$program.png" >"$work/script"
  "$suite/$program" --headless --script "$work/script" --clock 36000 >/dev/null 2>&1
  [ -s "$work/$program.png" ] || { fail "no headless screen of $program"; finish; }
done

# shows PROGRAM WHAT: the window shows the program's first screen within 10 s.
shows() {
  "$probe" wait-screen "$window_id" "$work/$1.png" 10000 "$cursor_px" >/dev/null \
    2>"$work/probe.err" || { fail "$2: the window does not show $1"; cat "$work/probe.err"; return 1; }
}
# same_window WHAT: the program still runs, in the window it opened first.
same_window() {
  kill -0 "$drill_pid" 2>/dev/null || { fail "$1: the program has ended"; return 1; }
  [ "$(window_of "$drill_pid")" = "$window_id" ] || { fail "$1: another window"; return 1; }
}

audio=$work/sound.raw
start_menu() {  # OPTION...
  (cd "$work" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$suite/menu" "$@" \
    2>"$work/stderr") &
  drill_pid=$!
  window_id=$(window_of "$drill_pid")
  [ -n "$window_id" ] || { fail "no window appeared"; finish; }
  shows menu "the menu's first screen" || finish
  xdotool windowfocus --sync "$window_id"
}

echo "--- the executable replaced while the menu runs"
start_menu --mute
cp "$suite/grammar-drills" "$suite/grammar-drills.new"
mv "$suite/grammar-drills.new" "$suite/grammar-drills"
press 1
shows tense "1 after the upgrade" && same_window "1 after the upgrade"
press y Return  # the instructions' first banner plays the jingle, unless muted
expect_row 10 'The indicative mood' 10000 "the first instructions page"
sleep 3.5  # past the pauses and the banner's jingle
sounding=$("$probe" count-sound "$audio" 999999999)
[ "$sounding" -eq 0 ] || fail "after the upgrade: --mute was lost, $sounding samples sounded"
press Escape
shows menu "Escape after the upgrade" && same_window "Escape after the upgrade"
press q
wait_for_end 10 "Q in the menu"

echo "--- a drill's link deleted while the menu runs"
rm -f "$audio"
start_menu
rm "$suite/tense"
sleep 0.5  # the menu's own tune, if any, has played
before=$("$probe" count-sound "$audio" 999999999)
press 1
expect_row 25 '^ Cannot start tense: no such program *$' 10000 "1 with tense deleted"
same_window "1 with tense deleted"
sleep 0.5
after=$("$probe" count-sound "$audio" 999999999)
[ "$after" -gt "$before" ] || fail "1 with tense deleted: no beep ($before then $after samples)"
grep -q "^menu: cannot start tense: no such program: $suite/tense\$" "$work/stderr" ||
  fail "1 with tense deleted: stderr says: $(cat "$work/stderr")"
press 2  # the menu still takes its keys
expect_row 10 'Do you want instructions' 10000 "2 after the failed start" &&
  same_window "2 after the failed start"
finish
