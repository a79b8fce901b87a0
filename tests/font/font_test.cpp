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

std::string name_of(int code) { return "code " + std::to_string(code) + " '" + char(code) + "'"; }

TEST(Font, PrintableCodesHaveGlyphsAndNoOthers) {
  for (int code = 0; code <= 255; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(rt::has_glyph(static_cast<unsigned char>(code)), code >= 32 && code <= 126);
  }
}

TEST(Font, BlankIsEmptyAndEveryOtherGlyphIsNot) {
  EXPECT_TRUE(is_blank(rt::glyph_for(' ')));
  for (int code = 33; code <= 126; ++code) {
    SCOPED_TRACE(name_of(code));
    EXPECT_FALSE(is_blank(rt::glyph_for(static_cast<unsigned char>(code))));
  }
}

TEST(Font, EveryGlyphDiffersFromEveryOther) {
  for (int a = 32; a <= 126; ++a) {
    for (int b = a + 1; b <= 126; ++b) {
      EXPECT_NE(rt::glyph_for(static_cast<unsigned char>(a)),
                rt::glyph_for(static_cast<unsigned char>(b)))
          << name_of(a) << " looks like " << name_of(b);
    }
  }
}

// The rightmost column is the gap between neighbouring characters.
TEST(Font, GlyphsKeepTheRightColumnBlank) {
  for (int code = 32; code <= 126; ++code) {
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
  const std::string pairs[] = {"()", "[]", "{}", "<>", "/\\"};
  for (const std::string& pair : pairs) {
    SCOPED_TRACE(pair);
    EXPECT_EQ(mirrored(rt::glyph_for(static_cast<unsigned char>(pair[0]))),
              rt::glyph_for(static_cast<unsigned char>(pair[1])));
  }
}

TEST(Font, CodesWithoutAGlyphShowAVisiblePlaceholder) {
  const Glyph& placeholder = rt::glyph_for(0);
  EXPECT_FALSE(is_blank(placeholder));
  for (int code : {0, 1, 31, 127, 128, 200, 255}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(rt::glyph_for(static_cast<unsigned char>(code)), placeholder);
  }
  for (int code = 32; code <= 126; ++code) {
    EXPECT_NE(rt::glyph_for(static_cast<unsigned char>(code)), placeholder)
        << "the placeholder looks like " << name_of(code);
  }
}

}  // namespace
