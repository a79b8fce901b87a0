#include "runtime/web/screen_reading.h"

#include <cstddef>
#include <string_view>

#include "runtime/core/utf8.h"

namespace rt {
namespace {

constexpr char kNoCharacter = '#';  // screen_text's mark of a cell that holds no glyph

// The row's words with single blanks between them, no-character cells left out.
std::string readable(std::string_view row) {
  std::string text;
  bool blank = false;
  for (const char c : row) {
    if (c == ' ' || c == kNoCharacter) {
      blank = true;
      continue;
    }
    if (blank && !text.empty()) text += ' ';
    blank = false;
    text += c;
  }
  return latin1_to_utf8(text);
}

}  // namespace

std::string ScreenReading::changed_text(const ScreenRows& rows, int cursor_row) {
  std::string text;
  int changed_rows = 0;
  bool cursor_row_changed = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == read_[i]) continue;
    ++changed_rows;
    if (static_cast<int>(i) + 1 == cursor_row) cursor_row_changed = true;
    const std::string line = readable(rows[i]);
    if (line.empty()) continue;
    if (!text.empty()) text += '\n';
    text += line;
  }
  const bool typing = changed_rows == 1 && cursor_row_changed && cursor_row == cursor_row_;
  read_ = rows;
  cursor_row_ = cursor_row;
  return typing ? std::string{} : text;
}

}  // namespace rt
