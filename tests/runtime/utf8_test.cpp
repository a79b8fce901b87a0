// UTF-8 in and out: what a teacher's file or a script holds, and what the dumps write.
#include "runtime/core/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks decoding with rt::take_code_point and encoding with rt::latin1_to_utf8. Each decoding
// call shortens the view by one code point, or by a single bad byte for which it gives nullopt, so
// a row lists the results of repeated calls.
struct DecodeRow {
  const char* what;
  std::string bytes;
  std::vector<std::optional<char32_t>> expected;  // one entry a call, until the text is used up
};

TEST(Utf8, TakesOneCodePointOrOneBadByteAtATime) {
  // In "\xC3Z" the first byte lacks its continuation; it alone is given up, and the Z is still
  // read.
  const DecodeRow rows[] = {
      {"ascii", "Ab", {U'A', U'b'}},
      {"two bytes", "\xC3\xA9", {U'\u00E9'}},
      {"three bytes", "\xE2\x82\xAC", {U'\u20AC'}},
      {"four bytes", "\xF0\x9F\x98\x80", {U'\U0001F600'}},
      {"overlong two", "\xC0\x80", {std::nullopt, std::nullopt}},
      {"overlong three", "\xE0\x80\xAF", {std::nullopt, std::nullopt, std::nullopt}},
      {"surrogate", "\xED\xA0\x80", {std::nullopt, std::nullopt, std::nullopt}},
      {"beyond U+10FFFF",
       "\xF4\x90\x80\x80",
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {"cut short, then ascii", "\xC3Z", {std::nullopt, U'Z'}},
      {"sequence cut at the end", "\xE2\x82", {std::nullopt, std::nullopt}},
      {"lone continuation byte", "\x80x", {std::nullopt, U'x'}},
      {"latin-1 byte as it is", "Jos\xE9", {U'J', U'o', U's', std::nullopt}},
  };
  for (const DecodeRow& row : rows) {
    SCOPED_TRACE(row.what);
    std::string_view text = row.bytes;
    // The limit of 16 ends the loop even if a call used up nothing, so the test fails instead of
    // hanging. The longest row needs 4.
    std::vector<std::optional<char32_t>> taken;
    while (!text.empty() && taken.size() < 16) taken.push_back(rt::take_code_point(text));
    EXPECT_EQ(taken, row.expected);
  }
}

TEST(Utf8, WritesEachOneByteCodeAsItsCodePoint) {
  EXPECT_EQ(rt::latin1_to_utf8("Jos\xE9 Zo\xEB"), "Jos\xC3\xA9 Zo\xC3\xAB");
  // The lengths are given because the text ends in a zero byte, where a plain literal would be
  // cut. 0xA0 and 0xFF take two bytes each, so 4 become 6.
  EXPECT_EQ(rt::latin1_to_utf8(std::string("\xA0\xFF\x7F\0", 4)),
            std::string("\xC2\xA0\xC3\xBF\x7F\0", 6));
  EXPECT_EQ(rt::latin1_to_utf8(""), "");
}

}  // namespace
