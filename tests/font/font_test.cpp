// The font's promises to the text reader and to the pupil: every glyph tells itself apart,
// quote marks pair up, and codes without a glyph show a box no glyph can be taken for.
#include "runtime/core/font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rt::Glyph;

bool is_blank(const Glyph& glyph) {
  for (std::uint8_t bits : glyph) {
    if (bits != 0) return false;
  }
  return true;
}

// Reflects a glyph about column 3, the middle of the five columns letters use.
Glyph mirrored(const Glyph& glyph) {
  Glyph result{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x <= 6; ++x) {
      if (glyph[y] & (0x80u >> x)) result[y] |= static_cast<std::uint8_t>(0x80u >> (6 - x));
    }
  }
  return result;
}

std::string name_of(int code) {
  std::string name = "code " + std::to_string(code) + " '";
  if (code < 128) {
    name += char(code);
  } else {  // written in UTF-8 so the message shows the character
    name += char(0xC0 | (code >> 6));
    name += char(0x80 | (code & 0x3F));
  }
  return name + "'";
}

// The printable ASCII codes and the printable half of Latin-1.
bool printable(int code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= 255); }
constexpr int kNoBreakSpace = 160;

TEST(Font, PrintableCodesHaveGlyphsAndNoOthers) {
  for (int code = 0; code <= 255; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(rt::has_glyph(static_cast<unsigned char>(code)), printable(code));
  }
}

TEST(Font, BlanksAreEmptyAndEveryOtherGlyphIsNot) {
  EXPECT_TRUE(is_blank(rt::glyph_for(' ')));
  EXPECT_TRUE(is_blank(rt::glyph_for(kNoBreakSpace)));
  for (int code = 33; code <= 255; ++code) {
    if (!printable(code) || code == kNoBreakSpace) continue;
    SCOPED_TRACE(name_of(code));
    EXPECT_FALSE(is_blank(rt::glyph_for(static_cast<unsigned char>(code))));
  }
}

// The text reader tells characters apart by their pixels alone.
TEST(Font, EveryGlyphDiffersFromEveryOther) {
  for (int a = 32; a <= 255; ++a) {
    for (int b = a + 1; b <= 255; ++b) {
      if (!printable(a) || !printable(b) || (a == ' ' && b == kNoBreakSpace)) continue;
      EXPECT_NE(rt::glyph_for(static_cast<unsigned char>(a)),
                rt::glyph_for(static_cast<unsigned char>(b)))
          << name_of(a) << " looks like " << name_of(b);
    }
  }
}

// The rightmost column is the gap between neighbouring characters.
TEST(Font, GlyphsKeepTheRightColumnBlank) {
  for (int code = 32; code <= 255; ++code) {
    if (!printable(code)) continue;
    SCOPED_TRACE(name_of(code));
    for (std::uint8_t bits : rt::glyph_for(static_cast<unsigned char>(code))) {
      EXPECT_EQ(bits & 0x01u, 0u);
    }
  }
}

// The drills open quotes with ` and close them with ', so the two must face each other.
TEST(Font, GraveAccentAndApostropheAreMirrorImages) {
  const Glyph& grave = rt::glyph_for('`');
  const Glyph& apostrophe = rt::glyph_for('\'');
  EXPECT_NE(grave, apostrophe);
  EXPECT_EQ(mirrored(apostrophe), grave);
  EXPECT_NE(mirrored(grave), grave) << "a symmetric mark would not show which way it leans";
  for (const Glyph* mark : {&grave, &apostrophe}) {
    for (int y = 4; y < 8; ++y) EXPECT_EQ((*mark)[y], 0) << "quote marks sit high, row " << y;
  }
}

TEST(Font, PairedBracketsAndSlashesFaceEachOther) {
  const std::string pairs[] = {"()", "[]", "{}", "<>", "/\\", "\xab\xbb"};
  for (const std::string& pair : pairs) {
    SCOPED_TRACE(pair);
    EXPECT_EQ(mirrored(rt::glyph_for(static_cast<unsigned char>(pair[0]))),
              rt::glyph_for(static_cast<unsigned char>(pair[1])));
  }
}

TEST(Font, CodesWithoutAGlyphShowAVisiblePlaceholder) {
  const Glyph& placeholder = rt::glyph_for(0);
  EXPECT_FALSE(is_blank(placeholder));
  for (int code : {0, 1, 31, 127, 128, 159}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(rt::glyph_for(static_cast<unsigned char>(code)), placeholder);
  }
  for (int code = 32; code <= 255; ++code) {
    if (!printable(code)) continue;
    EXPECT_NE(rt::glyph_for(static_cast<unsigned char>(code)), placeholder)
        << "the placeholder looks like " << name_of(code);
  }
}

}  // namespace

namespace {

// An accented small letter is its plain letter with the accent above the x-height, so a
// pupil reads "é" as an "e"; an accented capital stands on the same baseline as the others.
struct AccentedLetter {
  int code;
  char base;
};

bool rows_blank(const Glyph& glyph, int first, int last) {
  for (int y = first; y <= last; ++y) {
    if (glyph[static_cast<std::size_t>(y)] != 0) return false;
  }
  return true;
}

TEST(Font, AccentedSmallLettersKeepTheirPlainLetterBelowTheAccent) {
  const AccentedLetter letters[] = {
      {0xE0, 'a'}, {0xE1, 'a'}, {0xE2, 'a'}, {0xE3, 'a'}, {0xE4, 'a'}, {0xE5, 'a'},
      {0xE8, 'e'}, {0xE9, 'e'}, {0xEA, 'e'}, {0xEB, 'e'}, {0xF1, 'n'}, {0xF2, 'o'},
      {0xF3, 'o'}, {0xF4, 'o'}, {0xF5, 'o'}, {0xF6, 'o'}, {0xF9, 'u'}, {0xFA, 'u'},
      {0xFB, 'u'}, {0xFC, 'u'}, {0xFD, 'y'}, {0xFF, 'y'},
  };
  for (const AccentedLetter& letter : letters) {
    SCOPED_TRACE(name_of(letter.code));
    const Glyph& accented = rt::glyph_for(static_cast<unsigned char>(letter.code));
    const Glyph& plain = rt::glyph_for(static_cast<unsigned char>(letter.base));
    for (int y = 2; y < 8; ++y) EXPECT_EQ(accented[y], plain[y]) << "row " << y;
    EXPECT_FALSE(rows_blank(accented, 0, 1)) << "no accent";
  }
}

TEST(Font, AccentedCapitalsStandOnTheBaseline) {
  for (int code = 0xC0; code <= 0xDD; ++code) {
    if (code == 0xC6 || code == 0xC7 || code == 0xD0 || code == 0xD7 || code == 0xD8) continue;
    SCOPED_TRACE(name_of(code));
    const Glyph& glyph = rt::glyph_for(static_cast<unsigned char>(code));
    EXPECT_FALSE(rows_blank(glyph, 0, 0)) << "the accent starts at the top row";
    EXPECT_FALSE(rows_blank(glyph, 6, 6)) << "the letter reaches the baseline";
    EXPECT_TRUE(rows_blank(glyph, 7, 7)) << "nothing below the baseline";
  }
}

}  // namespace
