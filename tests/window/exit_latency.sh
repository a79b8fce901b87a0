#!/bin/bash
# Closing the window, or SIGTERM, ends a drill at once with status 0 in every kind of
# wait: at a question, during a timed pause, at a banner while its jingle still sounds,
# and (joiner) while its praise slides along its row, one display frame at a time. The
# sound goes to SDL's disk driver: the jingle case waits for the jingle to sound, and the
# file shows it had not played out when the request went.
#   exit_latency.sh BIN_DIR PROBE DRILL        (DRILL is tense or joiner)
bin_dir=${1:?usage: exit_latency.sh BIN_DIR PROBE DRILL}
probe=${2:?usage: exit_latency.sh BIN_DIR PROBE DRILL}
drill=${3:?usage: exit_latency.sh BIN_DIR PROBE DRILL}
source "$(dirname "$0")/window_session.sh"

# Room for a loaded machine around the 100 ms the pupil may wait.
limit_ms=${WINDOW_EXIT_LIMIT_MS:-250}
sample_rate=48000
jingle_samples=$((sample_rate * 3 * 2 / 30))  # three notes of L30: 2/30 s each

# What the first instructions page shows once its first paragraph is up (a pause
# follows). The jingle is the only sound before the names: the banner's.
case "$drill" in
  tense) paragraph_row=10 paragraph='The indicative mood' ;;
  joiner) paragraph_row=12 paragraph='A linking verb links' ;;
  *) echo "FAIL: unknown drill $drill"; exit 1 ;;
esac

# run_case WAIT HOW: brings a new drill to the wait, ends it, checks status and time.
run_case() {
  local wait=$1 how=$2 what="$drill, $1, $2"
  local audio="$work/sound-$1-$2.raw"
  # The leak scan of sanitizer builds is left out of the timed exit.
  start_drill "$drill" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" || return
  case "$wait" in
    question) ;;
    pause)
      press y Return
      expect_row "$paragraph_row" "$paragraph" 10000 "$what" || return
      ;;
    jingle)
      press y Return
      "$probe" wait-sound "$audio" 15000 || { fail "$what: no jingle was heard"; return; }
      ;;
    praise)
      # The right verb is the one of is, are, was, were in the sentence on row 8.
      press n Return A n n Return L e e Return
      expect_row 16 'The verb is:' 10000 "$what" || return
      local verb letters=() i
      verb=$("$probe" text "$window_id" | sed -n 8p | grep -oE '\b(is|are|was|were)\b' | head -n1)
      [ -n "$verb" ] || { fail "$what: no linking verb on row 8"; return; }
      for ((i = 0; i < ${#verb}; i++)); do letters+=("${verb:i:1}"); done
      press "${letters[@]}" Return
      sleep 0.03  # the praise has begun its slide (it lasts about 0.2 s)
      ;;
  esac
  end_drill "$how" "$what" "$audio" || return
  echo "$what: ended ${took_ms} ms after the request, status $drill_status"
  [ "$drill_status" -eq 0 ] || fail "$what: exit status $drill_status, expected 0"
  [ "$took_ms" -le "$limit_ms" ] || fail "$what: took ${took_ms} ms (limit ${limit_ms} ms)"
  [ -f "$work/menu-started" ] && fail "$what: menu was started"
  if [ "$wait" = jingle ]; then
    local sounded
    sounded=$("$probe" count-sound "$audio" "$size_at_request")
    echo "$what: at the request, $sounded of the jingle's $jingle_samples samples had sounded"
    # Too late to tell (a loaded machine): the case is run again.
    [ "$sounded" -lt "$jingle_samples" ] || jingle_missed=1
  fi
}

waits="question pause jingle"
[ "$drill" = joiner ] && waits+=" praise"
for wait in $waits; do
  for how in term close; do
    for _ in 1 2 3; do
      jingle_missed=0
      run_case "$wait" "$how"
      [ "$jingle_missed" = 1 ] || break
    done
    [ "$jingle_missed" = 1 ] &&
      fail "$drill, $wait, $how: the jingle was always over before the request"
  done
done
finish
