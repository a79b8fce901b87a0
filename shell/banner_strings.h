// The banner that asks for the space bar or Escape: two scroll outlines and the words
// "Push SPACE bar", "or", "Esc" in pixel lettering, as graphics macro strings drawn in
// this order (joined into one macro), and the jingle that goes with it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace shell {

struct BannerPiece {
  std::string_view draws;  // what the piece is, for a reader and a failing test
  std::string_view macro;
};

inline constexpr std::array<BannerPiece, 22> kBannerPieces = {{
    {"scroll 1 outline", "bm7,199c3r214e1L216h6u13e2r214d1r2l1d1u2r4f2d18g1h5u1e1u11d11g3L212"},
    {"P",
     "bm11,180c1r6c2r0bm11,181c1r2c2r0bm16,181c1r2c2r0bm11,182c1r2c2r0bm17,182c1r2c2r0bm11,"
     "183c1r2c2r0bm17,183c1r2c2r0bm11,184c1r2c2r0bm16,184c1r2c2r0bm11,185c1r6c2r0bm11,"
     "186c1r2c2r0bm11,187c1r2c2r0bm11,188c1r2c2r0bm11,189c1r2c2r0"},
    {"u",
     "BM21,183C1R2C2R0BM26,183c1r2c2r0BM21,184C1R2C2R0BM26,184c1r2c2r0BM21,185C1R2C2R0BM26,"
     "185c1r2c2r0BM21,186C1R2C2R0BM26,186c1r2c2r0BM21,187C1R2C2R0BM26,187c1r2c2r0BM21,"
     "188C1R2C2R0BM26,188c1r2c2r0BM22,189C1R7C2R0"},
    {"s",
     "bm32,183c1r4c2r0bm31,184c1r2c2r0bm35,184c1r2c2r0bm31,185c1r3c2r0bm32,186c1r4c2r0bm34,"
     "187c1r3c2r0bm31,188c1r2c2r0bm35,188c1r2c2r0bm32,189c1r4c2r0"},
    {"h, rows 180 to 188",
     "bm39,180c1r2c2r0bm39,181c1r2c2r0bm39,182c1r2c2r0bm39,183c1r6c2r0bm39,184c1r3c2r0bm44,"
     "184c1r2c2r0bm39,185c1r2c2r0bm44,185c1r2c2r0bm39,186c1r2c2r0bm44,186c1r2c2r0bm39,"
     "187c1r2c2r0bm44,187c1r2c2r0bm39,188c1r2c2r0"},
    {"h, the rest", "bm44,188c1r2c2r0bm39,189c1r2c2r0bm44,189c1r2c2r0"},
    {"S",
     "bm73,180c1r5c2r0bm72,181c1r2c2r0bm77,181c1r2c1r0bm72,182c1r2c2r0bm73,183c1r3c2r0bm74,"
     "184c1r4c2r0bm76,185c1r3c2r0bm77,186c1r2c2r0bm78,187c1r2c2r0bm72,188c1r3c2r0bm78,"
     "188c1r2c2r0bm73,189c1r6c2r0"},
    {"P",
     "bm90,180c1r6c2r0bm90,181c1r2c2r0bm95,181c1r2c2r0bm90,182c1r2c2r0bm96,182c1r2c2r0bm90,"
     "183c1r2c2r0bm96,183c1r2c2r0bm90,184c1r2c2r0bm95,184c1r2c2r0bm90,185c1r6c2r0bm90,"
     "186c1r2c2r0bm90,187c1r2c2r0bm90,188c1r2c2r0bm90,189c1r2c2r0"},
    {"A, rows 180 to 187",
     "bm112,180c1r2c2r0bm111,181c1r4c2r0bm111,182c1r4c2r0bm110,183c1r2c2r0c1r3c2r0bm110,"
     "184c1r2c2r0bm114,184c1r2c2r0bm109,185c1r2c2r0bm114,185c1r2c2r0bm109,186c1r8c2r0bm108,"
     "187c1r2c2r0bm115,187c1r2c2r0"},
    {"A, the rest", "bm108,188c1r2c2r0bm115,188c1r2c2r0bm108,189c1r2c2r0bm115,189c1r2c2r0"},
    {"C",
     "bm129,180c1r5c2r0bm128,181c1r2c2r0bm128,181c1r2c2r0bm127,182c1r2c2r0bm127,183c1r2c2r0bm127,"
     "184c1r2c2r0bm127,185c1r2c2r0bm127,186c1r2c2r0bm127,187c1r2c2r0bm128,188c1r2c2r0bm128,"
     "188c1r2c2r0bm129,189c1r5c2r0"},
    {"E",
     "bm145,180c1r7c2r0bm145,181c1r2c2r0bm145,182c1r2c2r0bm145,183c1r2c2r0bm145,184c1r5c2r0bm145,"
     "185c1r2c2r0bm145,186c1r2c2r0bm145,187c1r2c2r0bm145,188c1r2c2r0bm145,189c1r7c2r0"},
    {"b, rows 180 to 186",
     "bm178,180c1r2c2r0bm178,181c1r2c2r0bm178,182c1r2c2r0bm178,183c1r6c2r0bm178,184c1r2c2r0bm183,"
     "184c1r2c2r0bm178,185c1r2c2r0bm183,185c1r2c2r0bm178,186c1r2c2r0bm183,186c1r2c2r0"},
    {"b, the rest",
     "bm178,187c1r2c2r0bm183,187c1r2c2r0bm178,188c1r2c2r0bm183,188c1r2c2r0bm178,189c1r6c2r0"},
    {"a",
     "bm188,183c1r5c2r0bm188,184c1r2c2r0bm192,184c1r2c2r0bm192,185c1r2c2r0bm188,186c1r6c2r0bm187,"
     "187c1r2c2r0bm192,187c1r2c2r0bm187,188c1r2c2r0bm192,188c1r2c2r0bm188,189c1r7c2r0"},
    {"r",
     "bm197,183c1r2c2r1c1r3c2r0bm197,184c1r3c2r1c1r2c2r0bm197,185c1r2c2r0bm197,186c1r2c2r0bm197,"
     "187c1r2c2r0bm197,188c1r2c2r0bm197,189c1r2c2r0"},
    {"o",
     "bm249,183c1r4c2r0bm248,184c1r2c2r0bm252,184c1r2c2r0bm247,185c1r2c2r0bm253,185c1r2c2r0bm247,"
     "186c1r2c2r0bm253,186c1r2c2r0bm247,187c1r2c2r0bm253,187c1r2c2r0bm248,188c1r2c2r0bm252,"
     "188c1r2c2r0bm249,189c1r4c2r0"},
    {"r",
     "bm257,183c1r2c2r1c1r3c2r0bm257,184c1r3c2r1c1r2c2r0bm257,185c1r2c2r0bm257,186c1r2c2r0bm257,"
     "187c1r2c2r0bm257,188c1r2c2r0bm257,189c1r2c2r0"},
    {"scroll 2 outline", "bm291,199c3r26e1l28h6u13e2r26d1r2l1d1u2r4f2d18g1h5u1e1u11d11g3l24"},
    {"E",
     "bm287,180c1r7c2r0bm287,181c1r2c2r0bm287,182c1r2c2r0bm287,183c1r2c2r0bm287,184c1r5c2r0bm287,"
     "185c1r2c2r0bm287,186c1r2c2r0bm287,187c1r2c2r0bm287,188c1r2c2r0bm287,189c1r7c2r0"},
    {"s",
     "bm297,183c1r4c2r0bm296,184c1r2c2r0bm300,184c1r2c2r0bm296,185c1r3c2r0bm297,186c1r4c2r0bm299,"
     "187c1r3c2r0bm296,188c1r2c2r0bm300,188c1r2c2r0bm297,189c1r4c2r0"},
    {"c",
     "bm306,183c1r4c2r0bm305,184c1r2c2r0bm309,184c1r2c2r0bm304,185c1r2c2r0bm304,186c1r2c2r0bm304,"
     "187c1r2c2r0bm305,188c1r2c2r0bm309,188c1r2c2r0bm306,189c1r4c2r0"},
}};

// The pieces one after another as one macro, which draws as the pieces drawn in turn do:
// each piece begins with a move to its place and its colour and ends on a number, so no
// command runs from one piece into the next. One macro is read and kept once, and its
// drawing written again in one piece.
inline constexpr auto kBannerMacroText = [] {
  constexpr std::size_t size = [] {
    std::size_t total = 0;
    for (const BannerPiece& piece : kBannerPieces) total += piece.macro.size();
    return total;
  }();
  std::array<char, size> text{};
  std::size_t at = 0;
  for (const BannerPiece& piece : kBannerPieces) {
    for (char c : piece.macro) text[at++] = c;
  }
  return text;
}();
inline constexpr std::string_view kBannerMacro(kBannerMacroText.data(), kBannerMacroText.size());

// Three rising notes in the background: B-flat, E-flat, A-flat, 1/30 of a whole note each.
constexpr std::string_view kBannerJingle = "mb L30 n35n40n45";

}  // namespace shell
