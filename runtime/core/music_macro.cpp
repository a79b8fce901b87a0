#include "runtime/core/music_macro.h"

#include <cmath>
#include <optional>
#include <string>

#include "runtime/core/macro_reader.h"

namespace rt {
namespace {

constexpr int kDefaultLength = 4;
constexpr int kMaxLength = 64;      // shortest note: a 64th
constexpr int kMaxNoteNumber = 84;  // seven octaves
constexpr int kSemitonesPerOctave = 12;
// Concert pitch: A above middle C at 440 Hz puts middle C at 261.63 Hz to two places,
// and every other note at its usual rounded frequency.
constexpr int kConcertANote = kMiddleCNote + 9;
constexpr double kConcertAHz = 440.0;

}  // namespace

double note_frequency_hz(int number) {
  if (number <= 0) return 0.0;
  return kConcertAHz *
         std::pow(2.0, static_cast<double>(number - kConcertANote) / kSemitonesPerOctave);
}

Tune parse_music_macro(std::string_view macro) {
  Tune tune;
  MacroReader reader(macro);
  int length = kDefaultLength;
  while (!reader.done()) {
    const char command = reader.take();
    if (command == 'M') {
      if (reader.take_if('B')) {
        tune.background = true;
      } else if (reader.take_if('F')) {
        tune.background = false;
      }
      // Other styles ("MN", "ML", "MS") are not ours: skipped.
    } else if (command == 'L') {
      const auto n = reader.number(kMaxLength);
      if (n && *n >= 1) length = *n;
    } else if (command == 'N') {
      if (const auto n = reader.number(kMaxNoteNumber)) {
        tune.notes.push_back(Note{*n, note_frequency_hz(*n), kWholeNoteSeconds / length});
      }
    } else if (is_macro_letter(command)) {
      reader.number(kMaxNoteNumber);  // an unknown command and its number are skipped together
    }
  }
  return tune;
}

}  // namespace rt
