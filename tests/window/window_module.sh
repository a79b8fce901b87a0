#!/bin/bash
# The window is a module loaded only to open a window: the program itself needs neither
# SDL nor Xlib, a headless run loads neither, and an installed suite, started through its
# link on the PATH, finds the module in its private folder and opens its window.
#   window_module.sh BIN_DIR PROBE BUILD_DIR
bin_dir=${1:?usage: window_module.sh BIN_DIR PROBE BUILD_DIR}
probe=${2:?usage: window_module.sh BIN_DIR PROBE BUILD_DIR}
build_dir=${3:?usage: window_module.sh BIN_DIR PROBE BUILD_DIR}
source "$(dirname "$0")/window_session.sh"

window_libraries='libSDL2|libX11|libasound|libpulse|grammar-drills-window'

check_program_needs() {
  local needed
  needed=$(readelf -d "$bin_dir/grammar-drills" | awk '/NEEDED/ { print $NF }')
  if grep -qE "$window_libraries" <<<"$needed"; then
    fail "the program itself needs the window's libraries: $(tr '\n' ' ' <<<"$needed")"
  fi
}

check_headless_loads_nothing_of_the_window() {
  echo quit >"$work/quit.script"
  local loaded
  loaded=$(LD_DEBUG=files "$bin_dir/tense" --headless --script "$work/quit.script" \
    --clock 36000 2>&1 >/dev/null | grep -oE 'file=[^[:space:]]+' | sed 's/^file=//' |
    grep -E "$window_libraries" | sort -u)
  [ -z "$loaded" ] || fail "a headless run loads $(tr '\n' ' ' <<<"$loaded")"
}

check_installed_window() {
  local prefix=$work/installed
  if ! cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
    fail "cmake --install failed: $(tail -n 3 "$work/install.log")"
    return
  fi
  (exec "$prefix/bin/grammar-drills" --mute 2>"$work/stderr") &
  drill_pid=$!
  window_id=$(window_of "$drill_pid")
  [ -n "$window_id" ] || { fail "the installed suite opened no window: $(cat "$work/stderr")"; return; }
  end_drill term "the installed suite" || return
  [ "$drill_status" -eq 0 ] || fail "the installed suite: exit status $drill_status, expected 0"
}

check_program_needs
check_headless_loads_nothing_of_the_window
check_installed_window
finish
