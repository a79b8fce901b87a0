#!/bin/bash
# The display going away under a running window (its X server ends) ends the program at
# once with one line of its own, naming the program shown (after a hand-over, the drill),
# and a failure status; not with Xlib's line, which names no program.
#   display_loss.sh BIN_DIR PROBE
bin_dir=${1:?usage: display_loss.sh BIN_DIR PROBE}
probe=${2:?usage: display_loss.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

copy_suite

# check WHAT PROGRAM KEYS ROW REGEX NAME: starts PROGRAM on a fresh display, presses KEYS
# (- for none), waits until ROW matches REGEX, ends the display's server and expects the
# program to end with a failure status and NAME's one line.
check() {
  local what=$1 program=$2 keys=$3 row=$4 regex=$5 name=$6 expected told
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -f "$work/display"
  start_xvfb "$work" || { fail "$what: Xvfb did not start"; return; }
  (cd "$suite" && exec "./$program" --mute 2>"$work/stderr") &
  drill_pid=$!
  reach_row "$what" "$keys" "$row" "$regex" || return
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  wait_for_end 10 "$what" || return
  echo "$what: status $drill_status, stderr: $(cat "$work/stderr")"
  [ "$drill_status" -ne 0 ] || fail "$what: status 0 after the display went away"
  expected="$name: the display went away"
  told=$(cat "$work/stderr")
  [ "$told" = "$expected" ] || fail "$what: stderr is '$told', expected the one line '$expected'"
}

check 'tense at its first prompt' tense - 10 'Do you want instructions' tense
check 'the menu, idle' menu - 20 'Type a number' menu
check 'tense handed over from the menu' menu Return 10 'Do you want instructions' tense
finish
