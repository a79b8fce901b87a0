#include "runtime/music_macro.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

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

class MusicReader {
 public:
  explicit MusicReader(std::string_view macro) {
    for (char c : macro) {
      if (c == ' ' || c == '\t') continue;
      text_.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }

  bool done() const { return pos_ >= text_.size(); }
  char take() { return text_[pos_++]; }
  bool take_if(char c) {
    if (!done() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // A whole number of at most max; nothing if missing or larger (its digits are consumed).
  std::optional<int> number(int max) {
    long value = 0;
    bool any_digit = false;
    while (!done() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      any_digit = true;
      if (value <= max) value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    if (!any_digit || value > max) return std::nullopt;
    return static_cast<int>(value);
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace

double note_frequency_hz(int number) {
  if (number <= 0) return 0.0;
  return kConcertAHz *
         std::pow(2.0, static_cast<double>(number - kConcertANote) / kSemitonesPerOctave);
}

Tune parse_music_macro(std::string_view macro) {
  Tune tune;
  MusicReader reader(macro);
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
    } else if (std::isalpha(static_cast<unsigned char>(command))) {
      reader.number(kMaxNoteNumber);  // an unknown command and its number are skipped together
    }
  }
  return tune;
}

}  // namespace rt
