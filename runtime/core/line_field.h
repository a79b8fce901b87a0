// What a typed line takes, for the console's one line editor: which characters, how many
// at the most, whether Enter ends an empty line, and which keys erase.
#pragma once

#include <cstddef>
#include <functional>

namespace rt {

inline constexpr std::size_t kMaxLineLength = 255;  // the longest line any field keeps

struct LineField {
  std::function<bool(char)> typeable;  // a one-character key the field echoes and keeps
  std::size_t max_length = kMaxLineLength;
  bool ends_empty = true;     // Enter ends the line even with nothing typed
  bool arrows_erase = false;  // the Left arrow and Delete erase as Backspace does
};

}  // namespace rt
