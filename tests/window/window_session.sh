# Shared by the window tests (sourced, after setting bin_dir and probe): a fresh Xvfb of
# the test's own, a work folder holding the drills beside a stub `menu`, and helpers that
# start a drill, type into it with xdotool, read its window through window_probe and time
# its end. Exits 77 (skipped) when Xvfb or xdotool is missing. The screen is 1280x1024
# unless the test sets xvfb_screen (WxH) first; xvfb_args (an array), when set, adds to
# Xvfb's arguments.
# shellcheck shell=bash disable=SC2034,SC2154  # the variables are the tests' own
set -u

source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
require_window_tools
if [ ! -x "$probe" ]; then
  echo "FAIL: the window probe $probe has not been built"
  exit 1
fi
if [ -z "${EPOCHREALTIME:-}" ]; then
  echo "FAIL: these tests need bash 5 (EPOCHREALTIME)"
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=
drill_pid=
other_pids=()
cleanup() {
  local pid
  for pid in $drill_pid "${other_pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null  # quietly: no report of the killed job
  done
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null  # not KILL: Xvfb removes its lock file
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Ends the test: status 1 when any check failed.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# Microseconds of the wall clock, without starting a process.
now_us() { now=${EPOCHREALTIME//[.,]/}; }

# The drills look for their pictures beside themselves and start `menu` from there: the
# stub only leaves a mark.
for program in tense joiner; do
  [ -x "$bin_dir/$program" ] && cp "$bin_dir/$program" "$work/"
done
cp "$bin_dir/grammar-drills-window.so" "$work/"  # the window, loaded from beside them
find "$bin_dir" -maxdepth 1 -iname '*.pic' -exec cp {} "$work/" \;
cat >"$work/menu" <<STUB
#!/bin/sh
echo started >"$work/menu-started"
STUB
chmod +x "$work/menu"

if ! start_xvfb "$work" "${xvfb_screen:-1280x1024}" ${xvfb_args[@]+"${xvfb_args[@]}"}; then
  echo "FAIL: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi
# A sanitized build lists the leak suppressions it used (the desktop libraries' own).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

# reach_row WHAT KEYS ROW REGEX: once drill_pid's window shows its first screen, presses
# KEYS (- for none) into it and waits until ROW matches REGEX; status 1 (and a failure
# told) if the window, its first screen or that row never comes.
reach_row() {
  local what=$1 keys=$2 row=$3 regex=$4
  window_id=$(window_of "$drill_pid")
  [ -n "$window_id" ] || { fail "$what: no window appeared; its stderr: $(cat "$work/stderr")"; return 1; }
  expect_row 10 '[^ ]' 15000 "$what: the first screen" || return 1
  if [ "$keys" != - ]; then
    xdotool windowfocus --sync "$window_id"
    # shellcheck disable=SC2086  # the keys are words
    press $keys
  fi
  expect_row "$row" "$regex" 15000 "$what" || return 1
}

# start_openbox: a window manager on the test's display, as a desktop has; skips the test
# when openbox is not installed.
start_openbox() {
  local _
  if ! command -v openbox >/dev/null; then
    echo "SKIP: openbox is not installed"
    exit 77
  fi
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  other_pids+=($!)
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  fail "openbox did not start"
  cat "$work/openbox.log"
  finish
}

# copy_suite: the suite as installed, in $suite: one executable and its names side by
# side, with the window module and the pictures.
suite=$work/suite
copy_suite() {
  local program
  mkdir -p "$suite"
  cp "$bin_dir/grammar-drills" "$bin_dir/grammar-drills-window.so" "$suite/"
  for program in menu tense joiner; do ln -s grammar-drills "$suite/$program"; done
  find "$bin_dir" -maxdepth 1 -iname '*.pic' -exec cp {} "$suite/" \;
}

# The window of a drill process, once it is shown; empty if none appears in time.
window_of() {
  timeout 15 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n1
}

# start_drill NAME [VAR=VALUE...] [-- OPTION...]: starts the drill in the work folder with
# the given environment and options, waits for its window and its first question; sets
# drill_pid and window_id. Its stderr goes to $work/stderr.
start_drill() {
  local name=$1
  shift
  local settings=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  rm -f "$work/menu-started"
  (cd "$work" && exec env "${settings[@]}" "./$name" "$@" 2>"$work/stderr") &
  drill_pid=$!
  window_id=$(window_of "$drill_pid")
  if [ -z "$window_id" ]; then
    fail "$name: no window appeared; its stderr: $(cat "$work/stderr")"
    return 1
  fi
  expect_row 10 'Do you want instructions' 15000 "$name: the first question" || return 1
  xdotool windowfocus --sync "$window_id"
}

# headless_question: tense's first question as the headless mode draws it, in
# $work/question.png, for question_shown.
headless_question() {
  echo "dump $work/question.png" >"$work/question.script"
  "$work/tense" --headless --script "$work/question.script" --clock 36000 >/dev/null 2>&1
  [ -s "$work/question.png" ] || { fail "no headless screen of the first question"; finish; }
}

# question_shown WHAT MS: the screen shows the first question where the window is, within
# MS, but for the blinking cursor's cell.
question_shown() {
  if ! "$probe" screen-shows "$window_id" "$work/question.png" "$2" 16 \
    >/dev/null 2>"$work/probe.err"; then
    fail "$1: the screen does not show the first question within $2 ms"
    cat "$work/probe.err"
    return 1
  fi
  echo "$1: shown"
}

# expect_row ROW REGEX MS WHAT: waits until text row ROW of the drill's window matches.
expect_row() {
  if ! "$probe" wait-row "$window_id" "$1" "$2" "$3" 2>"$work/probe.err"; then
    fail "$4: row $1 never matched /$2/"
    cat "$work/probe.err"
    return 1
  fi
}

# Presses the named keys (X keysyms) in the focused window, as fast as X takes them.
press() { xdotool key --delay 0 "$@"; }

# A pipe nobody writes to: reading it with a timeout rests the shell without starting a
# process (a killed helper still starting up would run this script's exit trap).
mkfifo "$work/tick"
exec {tick_fd}<>"$work/tick"

# wait_for_end SECONDS WHAT: waits for the drill to end, looking every 2 ms; sets
# drill_status, or kills it and fails.
wait_for_end() {
  now_us
  local deadline=$((now + $1 * 1000000))
  while kill -0 "$drill_pid" 2>/dev/null; do
    read -r -t 0.002 -u "$tick_fd"
    now_us
    if [ "$now" -ge "$deadline" ]; then
      fail "$2: the drill is still running after $1 s"
      kill -KILL "$drill_pid" 2>/dev/null
      wait "$drill_pid" 2>/dev/null
      drill_pid=
      return 1
    fi
  done
  wait "$drill_pid"
  drill_status=$?
  drill_pid=
}

# end_drill term|close WHAT [FILE]: ends the drill by SIGTERM or by asking its window to
# close (the message a window manager sends); sets took_ms and drill_status, and
# size_at_request to the size FILE had just after the request.
end_drill() {
  local start
  now_us
  start=$now
  if [ "$1" = term ]; then
    kill -TERM "$drill_pid"
  else
    "$probe" close "$window_id"
  fi
  [ $# -ge 3 ] && size_at_request=$(stat -c %s "$3" 2>/dev/null || echo 0)
  wait_for_end 10 "$2" || return 1
  now_us
  took_ms=$(((now - start) / 1000))
}
