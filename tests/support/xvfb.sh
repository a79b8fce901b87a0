# Sourced by the window tests and benchmarks: start_xvfb FOLDER [WxH [XVFB_ARG...]] starts
# an Xvfb of the caller's own (1280x1024 unless a size is given; the arguments added to
# Xvfb's own) on a display it picks itself, sets xvfb_pid and DISPLAY, and keeps the
# desktop settings that would steer SDL elsewhere out of the way. Status 1 if Xvfb did not
# start (its log is in FOLDER/xvfb.log).
# shellcheck shell=bash

# Skips the caller (status 77) when Xvfb or xdotool is missing.
require_window_tools() {
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}

start_xvfb() {
  local folder=$1 size=${2:-1280x1024}
  shift $(($# < 2 ? $# : 2))
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$folder/display" \
    2>"$folder/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$folder/display" ] && break
    sleep 0.05
  done
  [ -s "$folder/display" ] || return 1
  DISPLAY=":$(head -n1 "$folder/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}
