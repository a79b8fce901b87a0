#!/usr/bin/env bash
# Starts a drill in a real window under its own Xvfb, presses Escape at the first
# prompt and passes on the drill's stderr and exit status. 77: Xvfb or xdotool is
# missing; 124: no window appeared or the drill did not end. CLOSED_STREAMS lists the
# standard descriptors (0, 1, 2) the drill starts with closed.
#
#   [CLOSED_STREAMS="0 1 2"] escape_in_window.sh PROGRAM [OPTION...]
set -u
program=${1:?usage: escape_in_window.sh PROGRAM [OPTION...]}
shift

source "$(dirname "$0")/../support/xvfb.sh"
require_window_tools >/dev/null

work=$(mktemp -d)
xvfb_pid=
drill_pid=
cleanup() {
  [ -n "$drill_pid" ] && kill -KILL "$drill_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" || exit 124
# A sanitized build lists the leak suppressions it used (the desktop libraries' own).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

start_drill() {
  local fd
  for fd in ${CLOSED_STREAMS:-}; do
    case $fd in
      0) exec 0<&- ;;
      1) exec 1>&- ;;
      2) exec 2>&- ;;
    esac
  done
  exec "$program" "$@"
}
start_drill "$@" &
drill_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$drill_pid" | head -n1)
[ -n "$window" ] || exit 124
sleep 0.5  # the drill reaches its first prompt
xdotool windowfocus --sync "$window" key --clearmodifiers Escape
for _ in $(seq 500); do
  kill -0 "$drill_pid" 2>/dev/null || break
  sleep 0.02
done
kill -0 "$drill_pid" 2>/dev/null && exit 124
wait "$drill_pid"
status=$?
drill_pid=
exit $status
