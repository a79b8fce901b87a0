#!/bin/bash
# A display without shared memory (as a remote one is, or an X server started without
# MIT-SHM): the window falls back to SDL's own put and shows the same pictures. Under an
# Xvfb with the extension turned off, tense's first question must be on the screen as
# the headless mode draws it (but for the blinking cursor), again after a resize, with no
# X error on stderr.
#   no_shared_memory.sh BIN_DIR PROBE
bin_dir=${1:?usage: no_shared_memory.sh BIN_DIR PROBE}
probe=${2:?usage: no_shared_memory.sh BIN_DIR PROBE}
xvfb_args=(-extension MIT-SHM)
source "$(dirname "$0")/window_session.sh"

shown_ms=10000  # room for a loaded machine; a window that draws nothing never matches

if command -v xdpyinfo >/dev/null && xdpyinfo -queryExtensions | grep -q 'MIT-SHM'; then
  fail "the display still offers MIT-SHM: nothing here is checked"
  finish
fi

headless_question
on_screen() { question_shown "$1" "$shown_ms"; }

if start_drill tense -- --mute; then
  on_screen "at the start"
  xdotool windowsize --sync "$window_id" 700 520
  on_screen "resized"
  grep -i 'X Error\|BadShm\|MIT-SHM' "$work/stderr" && fail "an X error on stderr"
fi
finish
