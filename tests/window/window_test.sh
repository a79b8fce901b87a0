#!/bin/bash
# End-to-end check of `tense` in a real window: it opens under Xvfb, Escape hands over to
# `menu`, SIGTERM ends it at once with status 0, and with no display it says so in one
# line and ends with status 1. The window's class is the desktop entry's name, so that a
# dock matches the window to the entry.
#   window_test.sh BIN_DIR PROBE DESKTOP_FILE  (BIN_DIR holds the built `tense` and its pictures)
bin_dir=${1:?usage: window_test.sh BIN_DIR PROBE DESKTOP_FILE}
probe=${2:?usage: window_test.sh BIN_DIR PROBE DESKTOP_FILE}
desktop_file=${3:?usage: window_test.sh BIN_DIR PROBE DESKTOP_FILE}
sigterm_limit_ms=${WINDOW_TEST_SIGTERM_MS:-200}
source "$(dirname "$0")/window_session.sh"

echo "--- Escape at the first prompt starts menu"
if start_drill tense -- --mute; then
  name=$(xdotool getwindowname "$window_id")
  [ "$name" = "Grammar drills: the six tenses" ] ||
    fail "the window is named '$name', not 'Grammar drills: the six tenses'"
  app_id=$(basename "$desktop_file" .desktop)
  class=$(xprop -id "$window_id" WM_CLASS)
  [ "$class" = "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" ] ||
    fail "the window's class is not the desktop entry's $app_id: $class"
  xdotool key --clearmodifiers Escape
  if wait_for_end 10 "Escape"; then
    [ "$drill_status" -eq 0 ] || fail "Escape: exit status $drill_status, expected 0"
    [ -f "$work/menu-started" ] || fail "Escape: menu was not started"
  fi
fi

echo "--- SIGTERM at the first prompt ends the drill at once"
# Timed without the exit-time leak scan of sanitizer builds; the next run keeps it.
if start_drill tense ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" -- --mute; then
  if end_drill term "SIGTERM"; then
    echo "ended ${took_ms} ms after SIGTERM"
    [ "$drill_status" -eq 0 ] || fail "SIGTERM: exit status $drill_status, expected 0"
    [ "$took_ms" -le "$sigterm_limit_ms" ] ||
      fail "SIGTERM: took ${took_ms} ms (limit ${sigterm_limit_ms} ms)"
    [ -f "$work/menu-started" ] && fail "SIGTERM: menu was started"
  fi
fi

echo "--- SIGTERM: a clean exit (no leaks reported in sanitizer builds)"
if start_drill tense -- --mute; then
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

finish
