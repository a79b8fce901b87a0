#!/bin/bash
# End-to-end check of `tense` in a real window: it opens under Xvfb, Escape hands over to
# `menu`, SIGTERM ends it at once with status 0, and with no display it says so in one
# line and ends with status 1.
#   window_test.sh BIN_DIR        (BIN_DIR holds the built `tense` and its pictures)
set -u

bin_dir=${1:?usage: window_test.sh BIN_DIR}
sigterm_limit_ms=${WINDOW_TEST_SIGTERM_MS:-200}

source "$(dirname "$0")/../support/xvfb.sh"
require_window_tools
if [ ! -x "$bin_dir/tense" ]; then
  echo "FAIL: $bin_dir/tense has not been built"
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=
drill_pid=
cleanup() {
  [ -n "$drill_pid" ] && kill "$drill_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The drill looks for its pictures beside itself and starts `menu` from there: this stub
# only leaves a mark.
cp "$bin_dir/tense" "$bin_dir/grammar-drills-window.so" "$work/"
find "$bin_dir" -maxdepth 1 -iname '*.pic' -exec cp {} "$work/" \;
cat >"$work/menu" <<STUB
#!/bin/sh
echo started >"$work/menu-started"
STUB
chmod +x "$work/menu"

if ! start_xvfb "$work"; then
  echo "FAIL: Xvfb did not start"
  cat "$work/xvfb.log"
  exit 1
fi

# Starts the drill in the work folder, with extra environment settings if given; sets
# drill_pid and window_id.
start_drill() {
  rm -f "$work/menu-started"
  (cd "$work" && exec env "$@" ./tense --mute 2>"$work/stderr") &
  drill_pid=$!
  window_id=$(timeout 10 xdotool search --sync --onlyvisible --name '^tense$' | head -n1)
  if [ -z "$window_id" ]; then
    fail "no window named tense appeared"
    return 1
  fi
  sleep 0.5  # the drill reaches its first prompt
}

# Waits up to $2 seconds for the drill to end; sets drill_status (or fails).
wait_for_end() {
  local deadline=$(($(now_ms) + $1 * 1000))
  while kill -0 "$drill_pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
    sleep 0.01
  done
  if kill -0 "$drill_pid" 2>/dev/null; then
    fail "$2: the drill is still running"
    kill -KILL "$drill_pid"
    wait "$drill_pid" 2>/dev/null
    drill_pid=
    return 1
  fi
  wait "$drill_pid"
  drill_status=$?
  drill_pid=
}

echo "--- Escape at the first prompt starts menu"
if start_drill; then
  xdotool windowfocus --sync "$window_id"
  xdotool key --clearmodifiers Escape
  if wait_for_end 10 "Escape"; then
    [ "$drill_status" -eq 0 ] || fail "Escape: exit status $drill_status, expected 0"
    [ -f "$work/menu-started" ] || fail "Escape: menu was not started"
  fi
fi

echo "--- SIGTERM at the first prompt ends the drill at once"
# Timed without the exit-time leak scan of sanitizer builds; the next run keeps it.
if start_drill ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"; then
  sent=$(now_ms)
  kill -TERM "$drill_pid"
  if wait_for_end 5 "SIGTERM"; then
    took=$(($(now_ms) - sent))
    echo "ended ${took} ms after SIGTERM"
    [ "$drill_status" -eq 0 ] || fail "SIGTERM: exit status $drill_status, expected 0"
    [ "$took" -le "$sigterm_limit_ms" ] || fail "SIGTERM: took ${took} ms (limit ${sigterm_limit_ms} ms)"
    [ -f "$work/menu-started" ] && fail "SIGTERM: menu was started"
  fi
fi

echo "--- SIGTERM: a clean exit (no leaks reported in sanitizer builds)"
if start_drill; then
  kill -TERM "$drill_pid"
  if wait_for_end 10 "SIGTERM, clean exit"; then
    if [ "$drill_status" -ne 0 ]; then
      fail "SIGTERM, clean exit: exit status $drill_status, expected 0"
      cat "$work/stderr"
    fi
  fi
fi

echo "--- no display: one line on stderr, status 1"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ./tense --mute \
  >"$work/stdout" 2>"$work/stderr")
status=$?
lines=$(wc -l <"$work/stderr")
[ "$status" -eq 1 ] || fail "no display: exit status $status, expected 1"
[ "$lines" -eq 1 ] || fail "no display: $lines lines on stderr, expected 1"
echo "stderr: $(cat "$work/stderr")"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all window checks passed"
