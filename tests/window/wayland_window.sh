#!/bin/bash
# The suite in a Wayland-only session: weston (its X11 back end on our Xvfb, drawing with
# pixman) is the compositor, and the program sees only WAYLAND_DISPLAY with
# SDL_VIDEODRIVER=wayland. Weston's kiosk shell shows the window full screen in its output
# window, whose pixels are read back as under Xvfb: menu -> tense -> Escape -> menu ->
# joiner -> Escape -> menu, each screen checked against the headless mode's, and Q ends
# with status 0. The keys go through Xvfb to weston, and from weston to the window. The
# same again through weston's Xwayland, where the program sees only an X display.
#   wayland_window.sh BIN_DIR PROBE
bin_dir=${1:?usage: wayland_window.sh BIN_DIR PROBE}
probe=${2:?usage: wayland_window.sh BIN_DIR PROBE}
source "$(dirname "$0")/window_session.sh"

if ! command -v weston >/dev/null; then
  echo "SKIP: weston is not installed"
  exit 77
fi
output_w=640  # 4:3, so the screen fills weston's output
output_h=480
slack_px=24   # screen pixels that may differ: the blinking cursor, weston's pointer in its corner

suite=$work/suite
mkdir -p "$suite"
cp "$bin_dir/grammar-drills" "$bin_dir/grammar-drills-window.so" "$suite/"
for program in menu tense joiner; do ln -s grammar-drills "$suite/$program"; done
find "$bin_dir" -maxdepth 1 -iname '*.pic' -exec cp {} "$suite/" \;

# The screens the window must show, from the headless mode at the same points.
headless_screen() {  # PROGRAM FILE: the program's first screen
  printf 'dump %s\n' "$2" >"$work/script"
  "$suite/$1" --headless --script "$work/script" --clock 36000 >/dev/null 2>&1
  [ -s "$2" ] || { fail "no headless screen of $1"; finish; }
}
headless_screen menu "$work/menu.png"
headless_screen tense "$work/tense.png"
headless_screen joiner "$work/joiner.png"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=wayland-drills
xwayland=()
command -v Xwayland >/dev/null && xwayland=(--xwayland)
weston --backend=x11-backend.so --use-pixman "${xwayland[@]}" --shell=kiosk-shell.so --no-config \
  --idle-time=0 --socket="$socket" --width="$output_w" --height="$output_h" \
  >"$work/weston.log" 2>&1 &
other_pids+=($!)
output_id=
for _ in $(seq 200); do
  output_id=$(sed -n 's/.*x11 output .*, window id \([0-9]*\)$/\1/p' "$work/weston.log")
  [ -n "$output_id" ] && [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  read -r -t 0.05 -u "$tick_fd"
done
[ -n "$output_id" ] || { fail "weston did not start"; cat "$work/weston.log"; finish; }
# The X pointer over weston's output, in its corner, so that weston's own pointer leaves
# the screen alone.
xdotool mousemove --window "$output_id" $((output_w - 1)) $((output_h - 1))

# shows PNG WHAT: weston's output shows that screen within 10 s.
shows() {
  "$probe" wait-screen "$output_id" "$1" 10000 "$slack_px" >"$work/shown" 2>"$work/probe.err" ||
    { fail "$2: the window does not show it"; cat "$work/probe.err"; return 1; }
}

# run_suite WHAT OPTIONS VAR=VALUE...: the menu with these options and this environment, to
# each drill and back.
run_suite() {
  local what=$1 options=$2
  shift 2
  echo "--- $what: the menu opens"
  # A sanitized build looks for no leaks here: the Wayland client, SDL's Wayland driver and
  # the window decorations leave what they hold to the end of the process.
  # shellcheck disable=SC2086  # the options are words
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    SDL_AUDIODRIVER=dummy "$suite/menu" $options 2>"$work/stderr") &
  drill_pid=$!
  if ! shows "$work/menu.png" "$what: the menu's first screen"; then
    echo "stderr: $(cat "$work/stderr")"
    return
  fi
  # Weston hands the keys of its X window to the window it shows.
  xdotool windowfocus --sync "$output_id"
  echo "--- $what: menu -> tense -> menu -> joiner -> menu, in the same window"
  # On a loaded machine weston may give the window its keyboard a moment after it shows
  # it: the first key is pressed again until it is seen. A second Enter does nothing at
  # tense's first question, whose answer is empty.
  local try
  for try in 1 2 3; do
    press Return
    "$probe" wait-screen "$output_id" "$work/tense.png" 3000 "$slack_px" >/dev/null 2>&1 && break
  done
  shows "$work/tense.png" "$what: menu, Enter -> tense"
  press Escape
  shows "$work/menu.png" "$what: tense, Escape -> menu"
  press 2
  shows "$work/joiner.png" "$what: menu, 2 -> joiner"
  press Escape
  shows "$work/menu.png" "$what: joiner, Escape -> menu"
  echo "--- $what: Q ends the program with status 0"
  press q
  wait_for_end 10 "$what: Q in the menu" &&
    { [ "$drill_status" -eq 0 ] || fail "$what: Q: exit status $drill_status"; }
  [ -s "$work/stderr" ] && fail "$what: stderr: $(cat "$work/stderr")"
}

run_suite Wayland "" WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland
if [ ${#xwayland[@]} -eq 0 ]; then
  echo "Xwayland is not installed: the run through it is left out"
  finish
fi
x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)
[ -n "$x_display" ] || { fail "weston's Xwayland has no display"; cat "$work/weston.log"; finish; }
# Weston's kiosk shell frames an X window: full screen covers the output all the same.
run_suite Xwayland --fullscreen DISPLAY="$x_display"
finish
