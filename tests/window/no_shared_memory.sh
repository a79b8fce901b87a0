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
cursor_px=16

if command -v xdpyinfo >/dev/null && xdpyinfo -queryExtensions | grep -q 'MIT-SHM'; then
  fail "the display still offers MIT-SHM: nothing here is checked"
  finish
fi

echo "dump $work/question.png" >"$work/question.script"
"$work/tense" --headless --script "$work/question.script" --clock 36000 >/dev/null 2>&1
[ -s "$work/question.png" ] || { fail "no headless screen of the first question"; finish; }

# on_screen WHAT: the screen shows the first question where the window is.
on_screen() {
  if ! "$probe" screen-shows "$window_id" "$work/question.png" "$shown_ms" "$cursor_px" \
    >/dev/null 2>"$work/probe.err"; then
    fail "$1: the screen does not show the first question"
    cat "$work/probe.err"
    return 1
  fi
  echo "$1: shown"
}

if start_drill tense -- --mute; then
  on_screen "at the start"
  xdotool windowsize --sync "$window_id" 700 520
  on_screen "resized"
  grep -i 'X Error\|BadShm\|MIT-SHM' "$work/stderr" && fail "an X error on stderr"
fi
finish
