#!/bin/bash
# A French keyboard (setxkbmap fr under Xvfb, typed with xdotool): its number row types
# & é " ' ( without Shift. The menu takes "&" on the 1 key as lesson 1, tense's tense choice
# takes it as tense 1, and a name keeps the é typed on the 2 key.
#   french_keyboard.sh BIN_DIR PROBE
bin_dir=${1:?usage: french_keyboard.sh BIN_DIR PROBE}
probe=${2:?usage: french_keyboard.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

if ! command -v setxkbmap >/dev/null; then
  echo "SKIP: setxkbmap is not installed"
  exit 77
fi

# The suite beside the test's stub menu's folder, with its own real menu.
suite=$work/suite
mkdir -p "$suite"
cp "$bin_dir/grammar-drills" "$bin_dir/grammar-drills-window.so" "$suite/"
for program in menu tense joiner; do ln -s grammar-drills "$suite/$program"; done
find "$bin_dir" -maxdepth 1 -iname '*.pic' -exec cp {} "$suite/" \;

echo "--- the menu: & on the 1 key starts the first lesson"
(cd "$work" && exec "$suite/menu" --mute 2>"$work/stderr") &
drill_pid=$!
window_id=$(window_of "$drill_pid")
[ -n "$window_id" ] || { fail "no window appeared: $(cat "$work/stderr")"; finish; }
expect_row 20 'Type a number' 15000 "the menu" || finish
# Set while the menu holds its connection: the server goes back to its own keymap when
# its last client leaves.
setxkbmap -layout fr || { fail "setxkbmap cannot set the French layout"; finish; }
setxkbmap -query | grep -q '^layout: *fr$' || { fail "the layout is not French"; finish; }
xdotool windowfocus --sync "$window_id"
press ampersand
expect_row 10 'Do you want instructions' 10000 "& in the menu" || finish

echo "--- tense: é stays in a name, & on the 1 key chooses the first tense"
press n Return Z o eacute
# The screen reader gives the row in the screen's own one-byte codes: é is 0xE9.
expect_row 10 $'first name\\? Zo\xe9 ' 10000 "é in the first name"
press Return L e e Return x Return space ampersand Return
expect_row 14 '1\.  present tense' 10000 "& as the tense's number"

press Escape
expect_row 20 'Type a number' 10000 "Escape from tense" || finish
press Escape
wait_for_end 10 "Escape in the menu" && { [ "$drill_status" -eq 0 ] || fail "exit status $drill_status"; }
finish
