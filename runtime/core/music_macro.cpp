#include "runtime/core/music_macro.h"

#include <optional>
#include <string>

#include "runtime/core/macro_reader.h"

namespace rt {
namespace {

constexpr int kDefaultLength = 4;
constexpr int kMaxLength = 64;      // shortest note: a 64th
constexpr int kMaxNoteNumber = 84;  // seven octaves
// Notes 1 to 84 in equal temperament at concert pitch (A above middle C, note 46, at 440 Hz):
// 440 * 2^((n - 46) / 12) as the C library's pow gives it, bit for bit. A table, so that a
// lesson's first tune does not fault in pow's code and tables.
constexpr double kNoteHz[kMaxNoteNumber] = {
    0x1.05a0250c2b956p+5, 0x1.152ec0e758e6fp+5, 0x1.25aa2e3af0b2p+5, 0x1.3720820155764p+5,
    0x1.49a0a791e127cp+5, 0x1.5d3a6d600cabcp+5, 0x1.71fe927ca0de9p+5, 0x1.87fed4e47aep+5,
    0x1.9f4e00a91d08ep+5, 0x1.b8p+5, 0x1.d229ec465c8a2p+5, 0x1.ede22007f7918p+5,
    0x1.05a0250c2b956p+6, 0x1.152ec0e758e6fp+6, 0x1.25aa2e3af0b2p+6, 0x1.3720820155764p+6,
    0x1.49a0a791e127cp+6, 0x1.5d3a6d600cabcp+6, 0x1.71fe927ca0de9p+6, 0x1.87fed4e47aep+6,
    0x1.9f4e00a91d08ep+6, 0x1.b8p+6, 0x1.d229ec465c8a2p+6, 0x1.ede22007f791ap+6,
    0x1.05a0250c2b956p+7, 0x1.152ec0e758e6fp+7, 0x1.25aa2e3af0b21p+7, 0x1.3720820155764p+7,
    0x1.49a0a791e127bp+7, 0x1.5d3a6d600cabcp+7, 0x1.71fe927ca0de9p+7, 0x1.87fed4e47adffp+7,
    0x1.9f4e00a91d08ep+7, 0x1.b8p+7, 0x1.d229ec465c8a2p+7, 0x1.ede22007f791ap+7,
    0x1.05a0250c2b956p+8, 0x1.152ec0e758e6fp+8, 0x1.25aa2e3af0b21p+8, 0x1.3720820155764p+8,
    0x1.49a0a791e127bp+8, 0x1.5d3a6d600cabcp+8, 0x1.71fe927ca0de9p+8, 0x1.87fed4e47adffp+8,
    0x1.9f4e00a91d08ep+8, 0x1.b8p+8, 0x1.d229ec465c8a2p+8, 0x1.ede22007f791ap+8,
    0x1.05a0250c2b956p+9, 0x1.152ec0e758e6fp+9, 0x1.25aa2e3af0b21p+9, 0x1.3720820155764p+9,
    0x1.49a0a791e127bp+9, 0x1.5d3a6d600cabcp+9, 0x1.71fe927ca0de9p+9, 0x1.87fed4e47adffp+9,
    0x1.9f4e00a91d08ep+9, 0x1.b8p+9, 0x1.d229ec465c8a2p+9, 0x1.ede22007f791ap+9,
    0x1.05a0250c2b956p+10, 0x1.152ec0e758e6fp+10, 0x1.25aa2e3af0b21p+10, 0x1.3720820155764p+10,
    0x1.49a0a791e127bp+10, 0x1.5d3a6d600cabcp+10, 0x1.71fe927ca0de9p+10, 0x1.87fed4e47adffp+10,
    0x1.9f4e00a91d08ep+10, 0x1.b8p+10, 0x1.d229ec465c8a2p+10, 0x1.ede22007f7918p+10,
    0x1.05a0250c2b956p+11, 0x1.152ec0e758e6fp+11, 0x1.25aa2e3af0b2p+11, 0x1.3720820155764p+11,
    0x1.49a0a791e127cp+11, 0x1.5d3a6d600cabcp+11, 0x1.71fe927ca0de9p+11, 0x1.87fed4e47aep+11,
    0x1.9f4e00a91d08ep+11, 0x1.b8p+11, 0x1.d229ec465c8a2p+11, 0x1.ede22007f7918p+11,
};

}  // namespace

double note_frequency_hz(int number) {
  if (number <= 0 || number > kMaxNoteNumber) return 0.0;
  return kNoteHz[number - 1];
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
