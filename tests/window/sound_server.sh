#!/bin/bash
# Sourced after window_session.sh: start_sound_server starts a private PulseAudio (a home
# of its own, only a null sink, anyone here may connect) and points PULSE_SERVER at it;
# it returns 77 with a line saying why when the tools are missing, 1 if it did not start.
start_sound_server() {
  local tool
  for tool in pulseaudio pactl; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      return 77
    fi
  done
  mkdir -p -m 700 "$work/pulse" "$work/pulse/runtime"
  export PULSE_SERVER=unix:$work/pulse/native
  HOME=$work/pulse XDG_RUNTIME_DIR=$work/pulse/runtime \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L module-null-sink -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
    >"$work/pulse.log" 2>&1 &
  other_pids+=($!)
  for _ in $(seq 200); do
    pactl info >/dev/null 2>&1 && return 0
    read -r -t 0.05 -u "$tick_fd"
  done
  pactl info >/dev/null 2>&1 && return 0
  fail "PulseAudio did not start"
  cat "$work/pulse.log"
  return 1
}
