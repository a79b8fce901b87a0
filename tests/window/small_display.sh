#!/bin/bash
# On a display smaller than the drill's usual smallest window (an X screen of 320x200,
# with no window manager to move it), the window opens wholly on the screen. Its
# picture is smaller than the screen's own pixels there, so it is not read back.
#   small_display.sh BIN_DIR PROBE
bin_dir=${1:?usage: small_display.sh BIN_DIR PROBE}
probe=${2:?usage: small_display.sh BIN_DIR PROBE}
xvfb_screen=320x200
source "$(dirname "$0")/window_session.sh"

check_window_fits() {
  (cd "$work" && exec ./tense --mute 2>"$work/stderr") &
  drill_pid=$!
  window_id=$(window_of "$drill_pid")
  [ -n "$window_id" ] || { fail "no window appeared"; return; }
  sleep 0.5  # placed and drawn
  local x y w h
  read -r x y w h < <(xwininfo -id "$window_id" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  echo "the window: ${w}x${h} at ${x},${y} on a 320x200 screen"
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt 320 ] || [ $((y + h)) -gt 200 ]; then
    fail "the window ${w}x${h} at ${x},${y} does not fit the 320x200 screen"
  fi
  end_drill term "SIGTERM on the small display" || return
  [ -s "$work/stderr" ] && fail "unexpected stderr: $(cat "$work/stderr")"
  [ "$drill_status" -eq 0 ] || fail "SIGTERM: exit status $drill_status, expected 0"
}

check_window_fits
finish
