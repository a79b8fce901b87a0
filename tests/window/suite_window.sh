#!/bin/bash
# The suite in one window, under Xvfb with a window manager (openbox), driven by xdotool:
# menu -> tense -> Escape -> menu -> joiner -> Escape -> menu -> Q. Every hand-over keeps
# the same X window (same id, same size, titled for the program shown), each screen is
# checked by its pixels against the headless mode's screen at the same point, full screen and muted sound stay as they were,
# and Q ends with status 0. The times from the key to the next program's first screen are
# printed and held to a limit.
#   suite_window.sh BIN_DIR PROBE
bin_dir=${1:?usage: suite_window.sh BIN_DIR PROBE}
probe=${2:?usage: suite_window.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

# Room for a loaded machine around the 100 ms the pupil may wait (bench/handover.sh
# measures it alone).
limit_ms=${WINDOW_HANDOVER_LIMIT_MS:-250}
cursor_px=16  # a screen may differ from the headless one by its blinking cursor only

start_openbox

copy_suite

# The screens the window must show, from the headless mode at the same points.
headless_screen() {  # PROGRAM FILE LINE...: the screen after these script lines, at the next key wait
  local program=$1 file=$2
  shift 2
  { printf '%s\n' "$@"; echo "dump $file"; } >"$work/script"
  "$suite/$program" --headless --script "$work/script" --clock 36000 >/dev/null 2>&1
  [ -s "$file" ] || { fail "no headless screen of $program"; finish; }
}
headless_screen menu "$work/menu.png"
headless_screen menu "$work/menu-joiner.png" 'key down'
headless_screen tense "$work/tense.png"
headless_screen joiner "$work/joiner.png"
headless_screen tense "$work/tense-banner.png" 'type y' 'key enter'  # the instructions' first banner

# shows PNG WHAT: the window shows that screen within 10 s.
shows() {
  "$probe" wait-screen "$window_id" "$1" 10000 "$cursor_px" >"$work/shown" 2>"$work/probe.err" ||
    { fail "$2: the window does not show it"; cat "$work/probe.err"; return 1; }
}
# hand_over KEY PNG WHAT: presses KEY and times it until the window shows PNG; checks that
# the window is the same one, at the same place and size, named after the program shown.
hand_over() {
  local key=$1 png=$2 what=$3 start shown geometry name
  "$probe" wait-screen "$window_id" "$png" 10000 "$cursor_px" >"$work/shown" 2>"$work/probe.err" &
  local watcher=$!
  now_us
  start=$now
  press "$key"
  if ! wait "$watcher"; then
    fail "$what: the window does not show it"
    cat "$work/probe.err"
    return 1
  fi
  shown=$(sed -n 's/^shown_at_us //p' "$work/shown")
  took_ms=$(((shown - start) / 1000))
  echo "$what: ${took_ms} ms from the key to the first screen"
  [ "$took_ms" -le "$limit_ms" ] || fail "$what: took ${took_ms} ms (limit ${limit_ms} ms)"
  kill -0 "$drill_pid" 2>/dev/null || { fail "$what: the program has ended"; return 1; }
  [ "$(window_of "$drill_pid")" = "$window_id" ] || fail "$what: not the same window"
  geometry=$(xdotool getwindowgeometry "$window_id" | tail -n +2)
  [ "$geometry" = "$window_geometry" ] || fail "$what: the window moved or changed size: $geometry"
  has_title "$(basename "$png" .png)" "$what"
}
# has_title PROGRAM WHAT: the window's title is what a pupil sees for that program.
has_title() {
  local title
  case $1 in
    menu) title="Grammar drills" ;;
    tense) title="Grammar drills: the six tenses" ;;
    joiner) title="Grammar drills: linking verbs" ;;
  esac
  [ "$(xdotool getwindowname "$window_id")" = "$title" ] ||
    fail "$2: the window is named '$(xdotool getwindowname "$window_id")', not '$title'"
}

echo "--- the menu opens in a window with the suite's icon"
audio=$work/sound.raw
(cd "$work" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$suite/menu" 2>"$work/stderr") &
drill_pid=$!
window_id=$(window_of "$drill_pid")
[ -n "$window_id" ] || { fail "no window appeared"; finish; }
shows "$work/menu.png" "the menu's first screen" || finish
xdotool windowfocus --sync "$window_id"
window_geometry=$(xdotool getwindowgeometry "$window_id" | tail -n +2)
xprop -id "$window_id" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32-pixel icon"
has_title menu "the menu's first screen"

echo "--- menu -> tense -> menu -> joiner -> menu, in the same window"
hand_over Return "$work/tense.png" "menu, Enter -> tense"
hand_over Escape "$work/menu.png" "tense, Escape -> menu"
hand_over 2 "$work/joiner.png" "menu, 2 -> joiner"
hand_over Escape "$work/menu.png" "joiner, Escape -> menu"
press Down
shows "$work/menu-joiner.png" "the highlight on the second lesson"
hand_over Return "$work/joiner.png" "menu, Down and Enter -> joiner"
hand_over Escape "$work/menu.png" "joiner, Escape -> menu"
grep -q 'picture' "$work/stderr" && fail "a picture was not found: $(cat "$work/stderr")"

echo "--- muted stays muted across the hand-over"
press ctrl+m
hand_over 1 "$work/tense.png" "menu (muted), 1 -> tense"
press y Return  # the instructions: their first banner plays the jingle
shows "$work/tense-banner.png" "tense, the first banner"
sleep 0.5  # the jingle's 0.2 s have passed
sounding=$("$probe" count-sound "$audio" 999999999)
[ "$sounding" -eq 0 ] || fail "muted: $sounding samples sounded"
hand_over Escape "$work/menu.png" "tense (muted), Escape at the banner -> menu"
press ctrl+m
hand_over 1 "$work/tense.png" "menu (sound on), 1 -> tense"
press y Return
shows "$work/tense-banner.png" "tense, the first banner"
"$probe" wait-sound "$audio" 5000 || fail "sound on again: the jingle was not heard"
hand_over Escape "$work/menu.png" "tense, Escape at the banner -> menu"

echo "--- full screen stays full screen across the hand-over"
press alt+Return
sleep 0.5
window_geometry=$(xdotool getwindowgeometry "$window_id" | tail -n +2)
echo "full screen: $(echo "$window_geometry" | tr -s ' \n' ' ')"
echo "$window_geometry" | grep -q '1280x1024' || fail "Alt+Enter: the window is not full screen"
hand_over 2 "$work/joiner.png" "menu (full screen), 2 -> joiner"
hand_over Escape "$work/menu.png" "joiner, Escape -> menu (full screen)"

echo "--- Q ends the program with status 0"
press q
wait_for_end 10 "Q in the menu" && { [ "$drill_status" -eq 0 ] || fail "Q: exit status $drill_status"; }

echo "--- a teacher's own menu beside the drills is started in place of the drill"
rm "$suite/menu"
cat >"$suite/menu" <<STUB
#!/bin/sh
echo started >"$work/own-menu-started"
STUB
chmod +x "$suite/menu"
(cd "$work" && exec "$suite/tense" --mute 2>"$work/stderr") &
drill_pid=$!
window_id=$(window_of "$drill_pid")
[ -n "$window_id" ] || { fail "tense: no window appeared"; finish; }
shows "$work/tense.png" "tense's first screen" && xdotool windowfocus --sync "$window_id"
press Escape
if wait_for_end 10 "Escape with a teacher's menu"; then
  [ "$drill_status" -eq 0 ] || fail "Escape with a teacher's menu: exit status $drill_status"
  [ -f "$work/own-menu-started" ] || fail "Escape with a teacher's menu: it was not started"
fi
finish
