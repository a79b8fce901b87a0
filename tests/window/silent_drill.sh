#!/bin/bash
# A drill with sound on but nothing to play it on works all the same:
#  - SDL's dummy audio driver (a device that plays nowhere): a whole tense lesson, the
#    instructions with their jingles included, is played in the window to the menu;
#  - no audio driver at all: joiner says so in one line on stderr, and goes through a
#    wrong answer, its pause and a banner with its jingle; Ctrl+M (the sound toggle) tries
#    no device again and never reaches the drill, even typed amid a name;
#  - no sound card for ALSA: one line of the drill's on stderr, none of ALSA's.
#   silent_drill.sh BIN_DIR PROBE LESSON_SCRIPT
# LESSON_SCRIPT is a headless script of a whole tense lesson (type and key lines only).
bin_dir=${1:?usage: silent_drill.sh BIN_DIR PROBE LESSON_SCRIPT}
probe=${2:?usage: silent_drill.sh BIN_DIR PROBE LESSON_SCRIPT}
lesson=${3:?usage: silent_drill.sh BIN_DIR PROBE LESSON_SCRIPT}
source "$(dirname "$0")/window_session.sh"

# The X keysyms of the lesson script's key presses, into the array keys.
lesson_keys() {
  keys=()
  local command rest name count i c
  while read -r command rest; do
    case "$command" in
      type)
        for ((i = 0; i < ${#rest}; i++)); do
          c=${rest:i:1}
          case "$c" in
            [A-Za-z0-9]) keys+=("$c") ;;
            ' ') keys+=(space) ;;
            *) fail "the lesson types '$c', which this test cannot press"; return 1 ;;
          esac
        done
        ;;
      key)
        read -r name count <<<"$rest"
        case "$name" in
          enter) name=Return ;;
          esc) name=Escape ;;
          space) ;;
          backspace) name=BackSpace ;;
          *) fail "the lesson presses $name, which this test cannot press"; return 1 ;;
        esac
        for ((i = 0; i < ${count:-1}; i++)); do keys+=("$name"); done
        ;;
    esac
  done <"$lesson"
}

check_dummy_device() {
  lesson_keys || return
  # All at once: the drill reads them as it goes (fewer than its type-ahead holds).
  echo "a whole tense lesson: ${#keys[@]} keys"
  start_drill tense SDL_AUDIODRIVER=dummy || return
  press "${keys[@]}"
  wait_for_end 40 "the whole lesson" || return
  [ "$drill_status" -eq 0 ] || fail "the whole lesson: exit status $drill_status, expected 0"
  [ -f "$work/menu-started" ] || fail "the whole lesson did not end in the menu"
  [ -s "$work/stderr" ] && fail "the whole lesson: unexpected stderr: $(cat "$work/stderr")"
}

check_no_audio_driver() {
  start_drill joiner SDL_AUDIODRIVER=none-at-all || return
  press n Return A ctrl+m n ctrl+m n Return
  expect_row 12 'And your last name\?' 10000 "the first name" || return
  expect_row 10 '^ What is your first name\? Ann *$' 1 "Ctrl+M kept out of the name" ||
    return
  press L e e Return
  expect_row 16 'The verb is:' 10000 "the first sentence" || return
  press x Return
  expect_row 18 'The verb is (is|are|was|were)\.' 5000 "the right verb shown" || return
  expect_row 23 '^#{28} +#{5}$' 10000 "the banner after the pause" || return
  press space
  expect_row 16 'The subject is:' 5000 "the subject question" || return
  press Escape
  wait_for_end 10 "Escape at the subject" || return
  [ "$drill_status" -eq 0 ] || fail "no audio driver: exit status $drill_status, expected 0"
  [ -f "$work/menu-started" ] || fail "no audio driver: menu was not started"
  local lines
  lines=$(wc -l <"$work/stderr")
  [ "$lines" -eq 1 ] || fail "no audio driver: $lines lines on stderr, expected 1"
  grep -q '^joiner: no sound (' "$work/stderr" ||
    fail "no audio driver: stderr does not say so: $(cat "$work/stderr")"
}

# ALSA asked for a card that is not there (as on a machine with none): its own lines stay
# off the terminal, and one line of the drill's says there is no sound.
check_no_sound_card() {
  start_drill tense SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard || return
  end_drill term "no sound card" || return
  [ "$drill_status" -eq 0 ] || fail "no sound card: exit status $drill_status, expected 0"
  local lines
  lines=$(wc -l <"$work/stderr")
  [ "$lines" -eq 1 ] || fail "no sound card: $lines lines on stderr, expected 1: $(cat "$work/stderr")"
  grep -q '^tense: no sound (' "$work/stderr" ||
    fail "no sound card: stderr does not say so: $(cat "$work/stderr")"
}

check_dummy_device
check_no_audio_driver
check_no_sound_card
finish
