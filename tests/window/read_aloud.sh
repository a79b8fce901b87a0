#!/bin/bash
# The read-aloud key (F2) in a window, with Debian's own speech programs:
#  - with the desktop's speech service (a private speech-dispatcher): the key hands the
#    question on the screen to the service, which says it into a sound file; a second
#    press while it is still said stops it, and so does Mute (Ctrl+M), after which the key
#    says nothing;
#  - with no service to reach: the espeak-ng program says it, its sound going to a file;
#  - with neither: the key beeps, and one line on stderr says what to install.
#   read_aloud.sh BIN_DIR PROBE
bin_dir=${1:?usage: read_aloud.sh BIN_DIR PROBE}
probe=${2:?usage: read_aloud.sh BIN_DIR PROBE}
source "$(dirname "$0")/../support/speech_service.sh"
require_speech_tools
source "$(dirname "$0")/window_session.sh"

question='Do you want instructions (Y/N)?'
no_service="unix_socket:$work/no-service.sock"  # a socket nobody serves: no service
wav_header=44

# wait_until SECONDS COMMAND...: true once the command succeeds, looking every 50 ms.
wait_until() {
  local tries=$(($1 * 20))
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    read -r -t 0.05 -u "$tick_fd"
  done
  return 1
}

service_was_given() { grep -qF "Queueing message |$1|" "$speech/log/speech-dispatcher.log" 2>/dev/null; }
service_cancels() { grep -cF "DATA:|CANCEL SELF" "$speech/log/speech-dispatcher.log" 2>/dev/null; }
# Checks for wait_until, read anew each time.
cancels_above() { [ "$(service_cancels)" -gt "$1" ]; }
question_given_times() {
  [ "$(grep -cF "Queueing message |$question|" "$speech/log/speech-dispatcher.log")" -ge "$1" ]
}

check_service() {
  speech=$work/service
  private_speech "$speech"
  start_drill tense SDL_AUDIODRIVER=dummy || return
  press F2
  wait_until 15 service_was_given "$question" ||
    fail "service: it was never given '$question'"
  wait_until 10 non_silent "$speech/said.wav" "$wav_header" ||
    fail "service: nothing was said into its sound file"
  [ -s "$work/stderr" ] && fail "service: unexpected stderr: $(cat "$work/stderr")"
  end_drill term "the drill with the service"
  stop_private_speech "$speech"
  echo "service: the key's question was said, $(stat -c %s "$speech/said.wav") bytes of sound"
}

check_second_press_and_mute() {
  speech=$work/held
  private_speech "$speech" 4  # each text takes four seconds more, as if it played
  start_drill tense SDL_AUDIODRIVER=dummy || return
  press F2
  wait_until 15 service_was_given "$question" || {
    fail "second press: the service was never given the question"
    return
  }
  local before
  before=$(service_cancels)
  press F2
  wait_until 5 cancels_above "$before" ||
    fail "second press: what was being said was not stopped"
  press F2  # said again, then silenced by Mute
  wait_until 5 question_given_times 2 ||
    fail "third press: the question was not said again"
  before=$(service_cancels)
  press ctrl+m
  wait_until 5 cancels_above "$before" ||
    fail "Mute: what was being said was not stopped"
  local given
  given=$(grep -cF "Queueing message |" "$speech/log/speech-dispatcher.log")
  press F2
  read -r -t 1 -u "$tick_fd"
  [ "$(grep -cF "Queueing message |" "$speech/log/speech-dispatcher.log")" -eq "$given" ] ||
    fail "Mute: the key still had something said"
  [ -s "$work/stderr" ] && fail "second press: unexpected stderr: $(cat "$work/stderr")"
  end_drill term "the drill with the held service"
  stop_private_speech "$speech"
  echo "second press and Mute: each stopped what was being said; muted, the key is silent"
}

check_program() {
  speech=$work/program
  private_speech "$speech"
  start_drill tense SDL_AUDIODRIVER=dummy SPEECHD_ADDRESS="$no_service" || return
  press F2
  wait_until 15 non_silent "$speech/espeak.raw" ||
    fail "espeak-ng: nothing was said into the sound file"
  [ -s "$work/stderr" ] && fail "espeak-ng: unexpected stderr: $(cat "$work/stderr")"
  end_drill term "the drill with espeak-ng"
  echo "espeak-ng: the key's question was said, $(stat -c %s "$speech/espeak.raw") bytes of sound"
}

check_neither() {
  speech=$work/neither
  private_speech "$speech"
  mkdir -p "$work/no-programs"
  local audio=$work/beep.raw
  start_drill tense SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" \
    SPEECHD_ADDRESS="$no_service" PATH="$work/no-programs" || return
  read -r -t 0.5 -u "$tick_fd"  # the sound before the key, if any, is over
  local mark
  mark=$(stat -c %s "$audio" 2>/dev/null || echo 0)
  press F2
  wait_until 5 non_silent "$audio" "$mark" || fail "neither: the key did not beep"
  press F2
  read -r -t 0.5 -u "$tick_fd"
  # SDL's disk driver announces itself; every other line is the drill's.
  grep -v '^CRITICAL: ' "$work/stderr" >"$work/drill-stderr"
  local lines
  lines=$(wc -l <"$work/drill-stderr")
  [ "$lines" -eq 1 ] || fail "neither: $lines lines on stderr, expected 1: $(cat "$work/drill-stderr")"
  grep -q "^tense: cannot read aloud: .*install speech-dispatcher, or espeak-ng" "$work/drill-stderr" ||
    fail "neither: stderr does not say what to install: $(cat "$work/drill-stderr")"
  end_drill term "the drill with no speech"
  echo "neither: the key beeped; stderr: $(cat "$work/drill-stderr")"
}

check_service
check_second_press_and_mute
check_program
check_neither
finish
