/*
 * Keeps a 1-based cursor and paints glyphs at it through the screen. A character in column 40 only
 * sets wrap_pending_, and the next put_char or line_end makes the move, so filling row 25 does not
 * scroll at once.
 */
#include "runtime/core/text_grid.h"

#include <algorithm>

#include "runtime/core/font.h"

namespace rt {

void TextGrid::locate(int row, int col) {
  row_ = std::clamp(row, 1, kTextRows);
  col_ = std::clamp(col, 1, kTextCols);
  wrap_pending_ = false;
}

void TextGrid::put_char(unsigned char code) {
  if (wrap_pending_) line_end();
  screen_.put_cell(col_ - 1, row_ - 1, glyph_for(code), kTextColour);
  if (col_ == kTextCols) {
    wrap_pending_ = true;
  } else {
    ++col_;
  }
}

void TextGrid::step_left() {
  if (wrap_pending_) {
    wrap_pending_ = false;
  } else if (col_ > 1) {
    --col_;
  } else if (row_ > 1) {
    --row_;
    col_ = kTextCols;
  }
}

void TextGrid::line_end() {
  wrap_pending_ = false;
  col_ = 1;
  if (row_ == kTextRows) {
    scroll_up();
  } else {
    ++row_;
  }
}

void TextGrid::scroll_up() {
  auto bytes = screen_.bytes();
  for (int y = 0; y < kScreenHeight; ++y) {
    auto target = bytes.subspan(static_cast<std::size_t>(row_offset(y)), kBytesPerRow);
    // Going top down reads each row before it is overwritten; rows 192 to 199 have no source and
    // are cleared.
    if (y + kCellSize < kScreenHeight) {
      auto source =
          bytes.subspan(static_cast<std::size_t>(row_offset(y + kCellSize)), kBytesPerRow);
      std::copy(source.begin(), source.end(), target.begin());
    } else {
      std::fill(target.begin(), target.end(), std::uint8_t{0});
    }
  }
  // Writing through bytes() does not count as a change, so it is marked here.
  screen_.touch();
}

}  // namespace rt
