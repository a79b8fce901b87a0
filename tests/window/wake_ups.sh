#!/bin/bash
# A window that waits wakes only when something is due: the menu with nothing to draw not
# at all (nor with its sound on a real sound server: a device with nothing to play rests
# too), a drill at a prompt once for each change of its cursor's blink (266 ms each half;
# the put of the changed cell waits for no answer from the display), a timed pause at its
# end. The wake-ups are the voluntary context switches of all the process's threads,
# counted from /proc over a few seconds; each bound leaves room for a loaded machine and
# is below what a window that looks again on a fixed tick makes (the prompt's, below what
# a window that also waits for the display after each put makes: 7.5 a second).
#   wake_ups.sh BIN_DIR PROBE
bin_dir=${1:?usage: wake_ups.sh BIN_DIR PROBE}
probe=${2:?usage: wake_ups.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"
source "$(dirname "$0")/../../bench/proc_sums.sh"
source "$(dirname "$0")/sound_server.sh"

copy_suite

# wake_ups_a_second SECONDS: the process's wake-ups a second over the next SECONDS.
wake_ups_a_second() {
  local before after start end
  before=$(wakeups_of /proc/"$drill_pid"/task/*/status)
  now_us
  start=$now
  sleep "$1"
  after=$(wakeups_of /proc/"$drill_pid"/task/*/status)
  now_us
  end=$now
  awk -v w=$((after - before)) -v us=$((end - start)) 'BEGIN { printf "%.1f", w / (us / 1e6) }'
}

# check WHAT SOUND PROGRAM KEYS ROW REGEX SECONDS MOST: starts PROGRAM (its sound on, or
# --mute), waits for its first
# screen (row 10 not blank), presses KEYS (- for none), waits until ROW matches REGEX,
# counts its wake-ups over SECONDS and fails above MOST a second.
check() {
  local what=$1 sound=$2 program=$3 keys=$4 row=$5 regex=$6 seconds=$7 most=$8 rate
  local flags=(--mute)
  [ "$sound" = on ] && flags=()
  (cd "$suite" && exec env SDL_AUDIODRIVER=pulseaudio \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "./$program" "${flags[@]}" \
    2>"$work/stderr") &
  drill_pid=$!
  reach_row "$what" "$keys" "$row" "$regex" || return
  sleep 0.5  # what the screen began with is drawn
  rate=$(wake_ups_a_second "$seconds")
  echo "$what: $rate wake-ups a second (at most $most)"
  awk -v r="$rate" -v m="$most" 'BEGIN { exit !(r <= m) }' ||
    fail "$what: $rate wake-ups a second, more than $most"
  kill -TERM "$drill_pid"
  wait "$drill_pid" 2>/dev/null
  drill_pid=
}

# A cursor that blinks changes 3.76 times a second; the tense pause lasts 1.5 s and is
# followed by a bar and another pause.
check 'the menu, idle' --mute menu - 20 'Type a number' 4 1.5
check 'tense at its first prompt' --mute tense - 10 'Do you want instructions' 4 5.5
check 'tense in a timed pause' --mute tense 'y Return' 10 'The indicative mood' 1.5 25
start_sound_server
case $? in
  0) check 'the menu, idle, sound on' on menu - 20 'Type a number' 4 3 ;;
  77) echo "the menu, idle, sound on: not checked, no sound server" ;;
esac
finish
