// The sound library under SDL (ALSA) writes its own lines to stderr when it finds no
// sound card; the pupil's terminal gets only the drill's one line that there is no sound.
#pragma once

namespace rt {

// Sends ALSA's messages nowhere, when ALSA is there at all; called before SDL opens
// the sound, which loads ALSA the same way, so both share the one library.
void quiet_sound_library();

}  // namespace rt
