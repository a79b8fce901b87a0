#!/bin/bash
# Losing and regaining the keyboard focus loses no typed key: keys typed ahead during a
# pause, keys still on their way when the focus leaves, and keys typed after it comes
# back all reach the drill, in order; keys typed while another window has the focus do
# not. The focus goes to a second drill's window and to no window at all. What the drill
# received is read back from its window: the typed name on screen, and the banners it
# stepped past.
#   focus_keys.sh BIN_DIR PROBE
bin_dir=${1:?usage: focus_keys.sh BIN_DIR PROBE}
probe=${2:?usage: focus_keys.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

focus() { xdotool windowfocus --sync "$1"; }

check_focus_keys() {
  # Another program's window, to take the focus away to.
  (cd "$work" && exec ./tense --mute 2>/dev/null) &
  other_pids+=($!)
  local other
  other=$(window_of "$!")
  [ -n "$other" ] || { fail "the second window did not appear"; return; }

  start_drill tense -- --mute || return
  # Instructions: each of their eight pages ends at a banner that wants the space bar.
  press y Return
  expect_row 10 'The indicative mood' 10000 "the first instructions page" || return
  # Nothing reads keys for the next 3 s of pauses: this space waits in the type-ahead
  # while the focus is away (and a key typed meanwhile goes to no window).
  press space
  "$probe" unfocus
  press x
  focus "$window_id"
  expect_row 10 'The indicative mood' 1 "the space still waits through the focus change" ||
    return
  press space space space space space space space
  expect_row 10 'What is your first name\?' 20000 "all eight banners stepped past" || return

  # Keys on their way when the focus moves to the other window, keys typed there, and
  # keys typed once it is back.
  press A n
  focus "$other"
  press x y z
  focus "$window_id"
  press n a Return
  expect_row 14 'And your last name\?' 10000 "the first name ended" || return
  expect_row 10 '^ What is your first name\? Anna *$' 1 "the first name, every key" || return
  press L e
  "$probe" unfocus
  focus "$window_id"
  press e
  expect_row 14 '^ And your last name\? Lee[# ]*$' 5000 "the last name, every key" || return

  press Escape
  wait_for_end 10 "Escape after the names" || return
  [ "$drill_status" -eq 0 ] || fail "Escape: exit status $drill_status, expected 0"
  [ -f "$work/menu-started" ] || fail "Escape: menu was not started; stderr: $(cat "$work/stderr")"
}

check_focus_keys
finish
