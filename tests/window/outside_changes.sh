#!/bin/bash
# The window changed from outside, with no window manager running (a kiosk session):
#  - destroyed without being asked to close (xdotool windowclose): the drill ends at once
#    with status 0, as after any other close, and writes nothing;
#  - full screen by Alt+Enter, pressed again and again: each press is taken at once, the
#    picture fills the window at its real size, full screen or not, and SIGTERM right after
#    a burst of presses still ends the drill at once.
#   outside_changes.sh BIN_DIR PROBE
bin_dir=${1:?usage: outside_changes.sh BIN_DIR PROBE}
probe=${2:?usage: outside_changes.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

limit_ms=${WINDOW_EXIT_LIMIT_MS:-250}
question='Do you want instructions'

# Quick presses, yet far enough apart that SDL does not take two as a key's repeat.
press_apart() { xdotool key --delay 20 "$@"; }

# The window's real size on the display, as WxH.
real_size() { xwininfo -id "$window_id" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h }'; }

# Timed without the exit-time leak scan of sanitizer builds; check_destroyed_cleanly keeps
# it.
untimed_leaks="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

check_destroyed() {
  start_drill tense "$untimed_leaks" -- --mute || return
  local start
  now_us
  start=$now
  xdotool windowclose "$window_id"
  wait_for_end 10 "the window destroyed" || return
  now_us
  local took=$(((now - start) / 1000))
  echo "the window destroyed: ended ${took} ms after, status $drill_status"
  [ "$drill_status" -eq 0 ] || fail "the window destroyed: exit status $drill_status, expected 0"
  [ "$took" -le "$limit_ms" ] || fail "the window destroyed: took ${took} ms (limit ${limit_ms} ms)"
  [ -s "$work/stderr" ] && fail "the window destroyed: stderr: $(cat "$work/stderr")"
}

check_destroyed_cleanly() {
  start_drill tense -- --mute || return
  xdotool windowclose "$window_id"
  wait_for_end 10 "the window destroyed, clean exit" || return
  [ "$drill_status" -eq 0 ] ||
    fail "the window destroyed, clean exit: exit status $drill_status, expected 0"
  [ -s "$work/stderr" ] && fail "the window destroyed, clean exit: stderr: $(cat "$work/stderr")"
}

# expect_picture WHAT SIZE: the window is SIZE on the display and its picture, read at
# that size both from the window and from the screen, shows the first question.
expect_picture() {
  local size
  for _ in $(seq 100); do
    size=$(real_size)
    [ "$size" = "$2" ] && break
    read -r -t 0.02 -u "$tick_fd"
  done
  [ "$size" = "$2" ] || { fail "$1: the window is $size, expected $2"; return 1; }
  expect_row 10 "$question" 2000 "$1, in the window" || return 1
  "$probe" screen-text "$window_id" | sed -n 10p | grep -q "$question" ||
    fail "$1: the screen does not show the question where the window is"
}

check_fullscreen_without_manager() {
  start_drill tense "$untimed_leaks" -- --mute || return
  local windowed presses=() start
  windowed=$(real_size)
  for _ in $(seq 11); do presses+=(alt+Return); done
  now_us
  start=$now
  press_apart "${presses[@]}"
  expect_picture "after 11 presses of Alt+Enter" 1280x1024 || return
  now_us
  echo "11 presses of Alt+Enter, full screen and drawn: $(((now - start) / 1000)) ms"
  press_apart alt+Return
  expect_picture "after one press more" "$windowed" || return
  presses=()
  for _ in $(seq 40); do presses+=(alt+Return); done
  press_apart "${presses[@]}"
  end_drill term "SIGTERM after 40 presses of Alt+Enter" || return
  echo "SIGTERM after 40 presses of Alt+Enter: ended ${took_ms} ms after it"
  [ "$drill_status" -eq 0 ] || fail "SIGTERM: exit status $drill_status, expected 0"
  [ "$took_ms" -le "$limit_ms" ] || fail "SIGTERM: took ${took_ms} ms (limit ${limit_ms} ms)"
}

check_destroyed
check_destroyed_cleanly
check_fullscreen_without_manager
finish
