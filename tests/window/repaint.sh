#!/bin/bash
# The window shows its whole picture again, at once, whenever the window system may have
# lost it: under Xvfb with a window manager (openbox), tense at its first question is
# covered and uncovered, minimised and restored, resized, loses and regains the focus, and
# goes full screen and back; after each, what the screen shows where the window is must be
# the headless mode's screen at the same point (but for the blinking cursor).
#   repaint.sh BIN_DIR PROBE
bin_dir=${1:?usage: repaint.sh BIN_DIR PROBE}
probe=${2:?usage: repaint.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

# A frame is 16 ms; the rest is room for a loaded machine and for reading the screen. A
# picture lost is never painted again, however long one waits.
repaint_ms=${WINDOW_REPAINT_LIMIT_MS:-1000}

if ! command -v openbox >/dev/null; then
  echo "SKIP: openbox is not installed"
  exit 77
fi
# Started again if it gives up at once (it sometimes finds the fresh display not ready).
for _ in 1 2 3; do
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  other_pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break 2
    kill -0 "${other_pids[-1]}" 2>/dev/null || break
    read -r -t 0.05 -u "$tick_fd"
  done
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { fail "openbox did not start"; cat "$work/openbox.log"; finish; }

headless_question
on_screen() { question_shown "$1" "$repaint_ms"; }

check_repaints() {
  start_drill tense -- --mute || return
  on_screen "at the start" || return

  "$probe" cover "$window_id" 300
  on_screen "covered, then uncovered"

  xdotool windowminimize --sync "$window_id"
  xdotool windowactivate --sync "$window_id"
  on_screen "minimised, then restored"

  xdotool windowsize --sync "$window_id" 700 520
  on_screen "resized"

  "$probe" unfocus
  "$probe" cover "$window_id" 50
  xdotool windowfocus --sync "$window_id"
  on_screen "the focus lost and found again"

  press alt+Return
  read -r -t 0.5 -u "$tick_fd"  # the window manager makes it full screen
  on_screen "full screen"
  press alt+Return
  read -r -t 0.5 -u "$tick_fd"
  on_screen "full screen, then back"
}

check_repaints
finish
