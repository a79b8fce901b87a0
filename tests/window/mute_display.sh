#!/bin/bash
# A display that takes the connection and never answers: the drill says so within a few
# seconds and ends with status 1, and SIGTERM ends it at once while it still waits.
#   mute_display.sh BIN_DIR PROBE
bin_dir=${1:?usage: mute_display.sh BIN_DIR PROBE}
probe=${2:?usage: mute_display.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

limit_ms=${WINDOW_EXIT_LIMIT_MS:-250}
give_up_s=8  # the drill's own limit is a few seconds; this is room beyond it

"$probe" mute-display "$work/mute" &
other_pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/mute" ] && break
  read -r -t 0.05 -u "$tick_fd"
done
[ -s "$work/mute" ] || { fail "the mute display did not start"; finish; }
mute=$(head -n1 "$work/mute")

# start_on_mute: starts tense on the mute display; sets drill_pid.
start_on_mute() {
  (cd "$work" && exec env DISPLAY="$mute" ./tense --mute 2>"$work/stderr") &
  drill_pid=$!
}

check_gives_up() {
  start_on_mute
  wait_for_end "$give_up_s" "a display that never answers" || return
  echo "status $drill_status; stderr: $(cat "$work/stderr")"
  [ "$drill_status" -eq 1 ] || fail "never answered: exit status $drill_status, expected 1"
  local lines
  lines=$(wc -l <"$work/stderr")
  [ "$lines" -eq 1 ] || fail "never answered: $lines lines on stderr, expected 1"
  grep -q "^tense: .*did not answer" "$work/stderr" ||
    fail "never answered: stderr does not say so"
}

check_sigterm_while_waiting() {
  start_on_mute
  read -r -t 1 -u "$tick_fd"  # well inside the wait for the display
  end_drill term "SIGTERM while the display does not answer" || return
  echo "SIGTERM while the display does not answer: ended ${took_ms} ms after it"
  [ "$took_ms" -le "$limit_ms" ] || fail "SIGTERM: took ${took_ms} ms (limit ${limit_ms} ms)"
  [ "$drill_status" -eq 0 ] || fail "SIGTERM: exit status $drill_status, expected 0"
}

check_gives_up
check_sigterm_while_waiting
finish
