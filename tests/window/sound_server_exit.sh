#!/bin/bash
# With its sound on a real sound server (a private PulseAudio with a null sink), a program
# ends at once when asked: Q in the menu, or the window closed in a drill, soon after it
# started, when the server has yet to ask for the device's next samples (it may wait up
# to two seconds) and SDL's close of the device would wait for it.
#   sound_server_exit.sh BIN_DIR PROBE
bin_dir=${1:?usage: sound_server_exit.sh BIN_DIR PROBE}
probe=${2:?usage: sound_server_exit.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/sound_server.sh"

# Room for a loaded machine around the 100 ms the pupil may wait.
limit_ms=${WINDOW_EXIT_LIMIT_MS:-250}

start_sound_server
case $? in
  0) ;;
  77) exit 77 ;;
  *) finish ;;
esac

copy_suite

# check WHAT PROGRAM ROW REGEX HOW: starts PROGRAM with its sound on, waits until ROW
# matches REGEX and the server plays its stream, then ends it by HOW (q, or close: the
# window manager's request) and times the end.
check() {
  local what=$1 program=$2 row=$3 regex=$4 how=$5 start
  (cd "$suite" && exec env SDL_AUDIODRIVER=pulseaudio \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "./$program" 2>"$work/stderr") &
  drill_pid=$!
  window_id=$(window_of "$drill_pid")
  [ -n "$window_id" ] || { fail "$what: no window appeared; its stderr: $(cat "$work/stderr")"; return; }
  expect_row "$row" "$regex" 15000 "$what" || return
  [ -n "$(pactl list short sink-inputs)" ] ||
    { fail "$what: the sound server plays nothing of it; its stderr: $(cat "$work/stderr")"; return; }
  now_us
  start=$now
  if [ "$how" = q ]; then
    xdotool windowfocus --sync "$window_id"
    now_us
    start=$now
    press q
  else
    "$probe" close "$window_id"
  fi
  wait_for_end 10 "$what" || return
  now_us
  took_ms=$(((now - start) / 1000))
  echo "$what: ended ${took_ms} ms after the request, status $drill_status"
  [ "$drill_status" -eq 0 ] || fail "$what: exit status $drill_status, expected 0"
  [ "$took_ms" -le "$limit_ms" ] || fail "$what: took ${took_ms} ms (limit ${limit_ms} ms)"
  [ -s "$work/stderr" ] && fail "$what: stderr: $(cat "$work/stderr")"
}

check 'the menu, Q' menu 20 'Type a number' q
check 'tense at its first prompt, window closed' tense 10 'Do you want instructions' close
finish
