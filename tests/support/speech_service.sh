# A private speech service for the read-aloud tests (sourced): Debian's speech-dispatcher,
# started by its own client library on the first text, with a configuration of the test's
# own, and espeak-ng's sound going to files instead of a sound card.
#   require_speech_tools          exits 77 with a line when speech-dispatcher or espeak-ng is missing
#   private_speech DIR [SECONDS]  exports HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR under DIR:
#     the service says each text with espeak-ng into DIR/said.wav, holding it for SECONDS more
#     (default 0) as a sound card would while it plays, and logs what it is given in
#     DIR/log/speech-dispatcher.log; espeak-ng run on its own plays into DIR/espeak.raw
#   stop_private_speech DIR       ends the service, if it was started
#   non_silent FILE [SKIP]        whether FILE holds a byte other than 0 after its first SKIP bytes
# shellcheck shell=bash

require_speech_tools() {
  local tool
  for tool in speech-dispatcher espeak-ng; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed (make test installs it)"
      exit 77
    fi
  done
  if [ ! -e /usr/lib/speech-dispatcher-modules/sd_generic ]; then
    echo "skipped: speech-dispatcher's generic module is not installed"
    exit 77
  fi
}

private_speech() {
  local dir=$1 hold=${2:-0}
  mkdir -p "$dir/home" "$dir/config/speech-dispatcher/modules" "$dir/runtime" "$dir/log"
  chmod 700 "$dir/runtime"
  cat >"$dir/config/speech-dispatcher/speechd.conf" <<CONF
LogLevel 5
LogDir "$dir/log"
Timeout 30
AudioOutputMethod "libao"
AddModule "to-file" "sd_generic" "to-file.conf"
DefaultModule to-file
CONF
  cat >"$dir/config/speech-dispatcher/modules/to-file.conf" <<CONF
GenericExecuteSynth "espeak-ng -w $dir/said.wav \'\$DATA\' && sleep $hold"
GenericCmdDependency "espeak-ng"
AddVoice "en" "MALE1" "en"
CONF
  # The service's own sound output (unused by the generic module) plays nowhere.
  echo "default_driver=null" >"$dir/home/.libao"
  # ALSA's file plugin: espeak-ng's sound is written to a file, none of it truncated.
  cat >"$dir/home/.asoundrc" <<CONF
pcm.!default {
  type file
  slave.pcm "null"
  file "$dir/espeak.raw"
  format "raw"
  truncate false
}
CONF
  export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/runtime"
}

stop_private_speech() {
  local pid_file="$1/runtime/speech-dispatcher/pid/speech-dispatcher.pid" pid
  [ -s "$pid_file" ] || return 0
  pid=$(cat "$pid_file")
  kill "$pid" 2>/dev/null
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
}

non_silent() {
  [ -s "$1" ] && [ "$(tail -c +"$((${2:-0} + 1))" "$1" | tr -d '\0' | head -c 1 | wc -c)" -eq 1 ]
}
