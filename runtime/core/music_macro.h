// The music macro language: "MB" background, "MF" foreground, "L" n note length 1/n of
// a whole note (2 s), "N" n semitone n with 37 = middle C and 0 a rest. Blanks and case
// are ignored; anything malformed is skipped.
#pragma once

#include <string_view>
#include <vector>

namespace rt {

constexpr double kWholeNoteSeconds = 2.0;
constexpr int kMiddleCNote = 37;

struct Note {
  int number = 0;          // 0 = rest
  double frequency_hz = 0; // 0 for a rest
  double seconds = 0;
};

struct Tune {
  std::vector<Note> notes;
  bool background = false;
};

double note_frequency_hz(int number);      // 37 -> 261.63, 12 semitones an octave
Tune parse_music_macro(std::string_view macro);

}  // namespace rt
