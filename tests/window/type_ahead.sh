#!/bin/bash
# 500 keys typed at full speed during a pause wait in the window's type-ahead and are read
# later, in order: every key up to the bound drives the drill on (past eight banners and
# through both name questions), and the keys beyond it are dropped. Every kept key shows in
# the result: the names are typed with pairs of a filler letter and Backspace between their
# letters, so a lost, doubled or reordered key changes a name on screen.
#   type_ahead.sh BIN_DIR PROBE
bin_dir=${1:?usage: type_ahead.sh BIN_DIR PROBE}
probe=${2:?usage: type_ahead.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

bound=256  # kTypeAheadKeys in runtime/display/live_display.h
typed_keys=500
pause_ms=3000  # the two pauses before the first instructions page's banner

# The letters of a name, each but the first preceded by $1 pairs of "q" and Backspace.
name_keys() {
  local pairs=$1 name=$2 i j
  keys+=("${name:0:1}")
  for ((i = 1; i < ${#name}; i++)); do
    for ((j = 0; j < pairs; j++)); do keys+=(q BackSpace); done
    keys+=("${name:i:1}")
  done
}

check_type_ahead() {
  start_drill tense -- --mute || return
  press y Return
  expect_row 10 'The indicative mood' 10000 "the first instructions page" || return
  local start
  now_us
  start=$now

  keys=(space space space space space space space space)  # the eight instruction banners
  name_keys 24 Ann
  keys+=(Return)
  name_keys 24 Lowe
  if [ "${#keys[@]}" -ne "$bound" ]; then
    fail "the test's kept keys number ${#keys[@]}, not $bound"
    return
  fi
  # Beyond the bound: had any of these been kept, the last name would show it.
  while [ "${#keys[@]}" -lt $((typed_keys - 1)) ]; do keys+=(z); done
  keys+=(Return)
  press "${keys[@]}"
  now_us
  local typing_ms=$(((now - start) / 1000))
  echo "typed ${#keys[@]} keys in ${typing_ms} ms after the pause began"
  if [ "$typing_ms" -ge "$pause_ms" ]; then
    fail "the keys took ${typing_ms} ms: the pause was over before they were all typed"
    return
  fi

  expect_row 14 'And your last name\?' 20000 "the instructions and the first name" || return
  expect_row 10 '^ What is your first name\? Ann *$' 1 "the first name, every key" || return
  expect_row 14 '^ And your last name\? Lowe[# ]*$' 5000 "the last name, every key" || return
  sleep 0.5  # no key beyond the bound follows
  expect_row 14 '^ And your last name\? Lowe[# ]*$' 1 "nothing beyond the bound" || return

  press Escape
  wait_for_end 10 "Escape after the names" || return
  [ "$drill_status" -eq 0 ] || fail "Escape: exit status $drill_status, expected 0"
  [ -f "$work/menu-started" ] || fail "Escape: menu was not started"
}

check_type_ahead
finish
