#!/bin/bash
# Runs a command with a private speech service (tests/support/speech_service.sh) whose
# texts each take HOLD seconds more to say, as on a sound card; ends the service after it.
#   with_speech_service.sh DIR HOLD COMMAND...
# Exits 77 when speech-dispatcher or espeak-ng is missing, else with the command's status.
dir=${1:?usage: with_speech_service.sh DIR HOLD COMMAND...}
hold=${2:?usage: with_speech_service.sh DIR HOLD COMMAND...}
shift 2
source "$(dirname "$0")/speech_service.sh"
require_speech_tools
rm -rf "$dir"
private_speech "$dir" "$hold"
"$@"
status=$?
stop_private_speech "$dir"
exit "$status"
