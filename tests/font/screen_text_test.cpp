// Reading the text grid back from the pixels: exact glyphs in colour 3 read as their
// characters, anything else in colour 3 as '#', and other colours not at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/core/dump.h"
#include "runtime/core/font.h"
#include "runtime/core/screen.h"
#include "runtime/core/text_grid.h"
#include "support/golden.h"

namespace {

// Sets the glyph's pixels of cell (row, col), counted from 0, in the given colour.
void paint(rt::Screen& screen, int row, int col, unsigned char code, int colour = 3) {
  const rt::Glyph& glyph = rt::glyph_for(code);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (glyph[y] & (0x80u >> x)) screen.set_pixel(col * 8 + x, row * 8 + y, colour);
    }
  }
}

std::string blank_row() { return std::string(rt::kTextCols, ' '); }

TEST(ScreenText, BlankScreenReadsAsBlankRows) {
  rt::Screen screen;
  for (const std::string& line : rt::screen_text(screen)) EXPECT_EQ(line, blank_row());
}

TEST(ScreenText, EveryPrintableCharacterReadsBack) {
  rt::Screen screen;
  std::array<std::string, rt::kTextRows> expected;
  expected.fill(blank_row());
  // Start near the bottom right so the last row and column are read too.
  int cell = rt::kTextRows * rt::kTextCols - 95;
  for (int code = 32; code <= 126; ++code, ++cell) {
    const int row = cell / rt::kTextCols;
    const int col = cell % rt::kTextCols;
    paint(screen, row, col, static_cast<unsigned char>(code));
    expected[row][col] = static_cast<char>(code);
  }
  const auto lines = rt::screen_text(screen);
  for (int row = 0; row < rt::kTextRows; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(lines[row], expected[row]);
  }
}

struct CellCase {
  const char* name;
  std::function<void(rt::Screen&)> draw;  // draws into cell (row 10, column 20)
  char expected;
};

TEST(ScreenText, CellsReadAsExactGlyphBlankOrHash) {
  constexpr int kRow = 10;
  constexpr int kCol = 20;
  constexpr int kX = kCol * 8;
  constexpr int kY = kRow * 8;
  const CellCase cases[] = {
      {"exact glyph", [](rt::Screen& s) { paint(s, kRow, kCol, 'A'); }, 'A'},
      {"glyph with a stray pixel",
       [](rt::Screen& s) {
         paint(s, kRow, kCol, 'A');
         s.set_pixel(kX + 7, kY + 7, 3);
       },
       '#'},
      {"glyph missing a pixel",
       [](rt::Screen& s) {
         paint(s, kRow, kCol, 'E');
         s.set_pixel(kX + 1, kY, 0);
       },
       '#'},
      {"lone pixel", [](rt::Screen& s) { s.set_pixel(kX + 3, kY + 3, 3); }, '#'},
      {"placeholder box", [](rt::Screen& s) { paint(s, kRow, kCol, 159); }, '#'},
      {"filled cell", [](rt::Screen& s) { s.fill_rect(kX, kY, kX + 7, kY + 7, 3); }, '#'},
      {"magenta only", [](rt::Screen& s) { s.fill_rect(kX, kY, kX + 7, kY + 7, 2); }, ' '},
      {"glyph in cyan", [](rt::Screen& s) { paint(s, kRow, kCol, 'A', 1); }, ' '},
      {"white glyph over magenta",
       [](rt::Screen& s) {
         s.fill_rect(kX, kY, kX + 7, kY + 7, 2);
         paint(s, kRow, kCol, 'g');
       },
       'g'},
      {"pixels just outside the cell",
       [](rt::Screen& s) {
         s.set_pixel(kX - 1, kY, 3);
         s.set_pixel(kX + 8, kY + 7, 3);
         s.set_pixel(kX, kY - 1, 3);
       },
       ' '},
  };
  for (const CellCase& row : cases) {
    SCOPED_TRACE(row.name);
    rt::Screen screen;
    row.draw(screen);
    const auto lines = rt::screen_text(screen);
    EXPECT_EQ(lines[kRow][kCol], row.expected);
    // Only the cells that hold the pixels themselves may read as anything but blank.
    std::string expected_row = blank_row();
    expected_row[kCol] = row.expected;
    for (int x = 0; x < rt::kScreenWidth; ++x) {
      if (x / 8 == kCol) continue;
      for (int y = kY; y < kY + 8; ++y) {
        if (screen.pixel(x, y) == 3) expected_row[x / 8] = '#';
      }
    }
    EXPECT_EQ(lines[kRow], expected_row);
  }
}

TEST(ScreenText, JoinedTextEndsEveryRowWithALineEnd) {
  rt::Screen screen;
  paint(screen, 0, 0, 'T');
  paint(screen, 24, 39, 'z');
  const std::string text = rt::screen_text_joined(screen);
  std::string expected;
  for (int row = 0; row < rt::kTextRows; ++row) expected += blank_row() + '\n';
  expected[0] = 'T';
  expected[24 * 41 + 39] = 'z';
  EXPECT_EQ(text, expected);
}

// What the console prints is what the reader reads, quote marks included.
TEST(ScreenText, ReadsTextPrintedOnTheGrid) {
  rt::Screen screen;
  rt::TextGrid grid(screen);
  grid.locate(7, 3);
  grid.print("The verb is `be'.", false, [] {});
  const auto lines = rt::screen_text(screen);
  EXPECT_EQ(lines[6], "  The verb is `be'.                     ");
}

}  // namespace

namespace {

// The .txt dump writes what the screen shows in UTF-8: every Latin-1 glyph printed through
// the grid comes back as its own character, the no-break space as the blank it looks like.
TEST(ScreenText, LatinOneGlyphsReadBackAsUtf8) {
  rt::Screen screen;
  rt::TextGrid grid(screen);
  std::string printed;
  for (int code = 160; code <= 255; ++code) printed.push_back(static_cast<char>(code));
  grid.locate(3, 1);
  grid.print(printed.substr(0, 40), false, [] {});
  grid.locate(5, 1);
  grid.print(printed.substr(40, 40), false, [] {});
  grid.locate(7, 1);
  grid.print(printed.substr(80), false, [] {});

  std::string expected;
  for (int row = 1; row <= rt::kTextRows; ++row) {
    std::string line = blank_row();
    if (row == 3) line = " ¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇ";
    if (row == 5) line = "ÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîï";
    if (row == 7) line = "ðñòóôõö÷øùúûüýþÿ                        ";
    expected += line + '\n';
  }
  EXPECT_EQ(rt::screen_text_joined(screen), expected);
  // One cell, one byte: the rows themselves stay in the screen's one-byte codes.
  EXPECT_EQ(rt::screen_text(screen)[4], printed.substr(40, 40));
  // How they look: a picture to judge by eye, kept so no glyph changes unnoticed.
  expect_screen_matches(
      screen, std::filesystem::path(TEST_SOURCE_DIR) / "tests/font/golden/latin1_glyphs.png");
}

}  // namespace
