#include "teacher/name_order.h"

#include <array>
#include <utility>

namespace teacher {
namespace {

// The plain letter of each code point from U+00C0 to U+017F, in rows of sixteen; '*' for
// the letters written with two (kTwoLetters), ' ' for the signs that are no letter.
constexpr std::string_view kPlainLetters =
    "aaaaaa*ceeeeiiii"   // U+00C0
    "dnooooo ouuuuy**"   // U+00D0
    "aaaaaa*ceeeeiiii"   // U+00E0
    "dnooooo ouuuuy*y"   // U+00F0
    "aaaaaaccccccccdd"   // U+0100
    "ddeeeeeeeeeegggg"   // U+0110
    "gggghhhhiiiiiiii"   // U+0120
    "ii**jjkkklllllll"   // U+0130
    "lllnnnnnnnnnoooo"   // U+0140
    "oo**rrrrrrssssss"   // U+0150
    "ssttttttuuuuuuuu"   // U+0160
    "uuuuwwyyyzzzzzzs";  // U+0170

constexpr char32_t kFirstMapped = 0xC0;
static_assert(kPlainLetters.size() == 0x180 - kFirstMapped);

constexpr std::array<std::pair<char32_t, std::string_view>, 9> kTwoLetters = {{
    {0xC6, "ae"},
    {0xDE, "th"},
    {0xDF, "ss"},
    {0xE6, "ae"},
    {0xFE, "th"},
    {0x132, "ij"},
    {0x133, "ij"},
    {0x152, "oe"},
    {0x153, "oe"},
}};

}  // namespace

std::string sorting_form(std::string_view name) {
  std::string form;
  form.reserve(name.size());
  for (std::size_t at = 0; at < name.size(); ++at) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte >= 'A' && byte <= 'Z') {
      form += static_cast<char>(byte - 'A' + 'a');
      continue;
    }
    // A two-byte UTF-8 sequence from U+00C0 (C3 80) to U+017F (C5 BF).
    const bool two_bytes = byte >= 0xC3 && byte <= 0xC5 && at + 1 < name.size() &&
                           (static_cast<unsigned char>(name[at + 1]) & 0xC0) == 0x80;
    if (two_bytes) {
      const char32_t code = (static_cast<char32_t>(byte & 0x1F) << 6) |
                            (static_cast<unsigned char>(name[at + 1]) & 0x3F);
      const char plain = kPlainLetters[code - kFirstMapped];
      if (plain == '*') {
        for (const auto& [letter, letters] : kTwoLetters) {
          if (letter == code) form += letters;
        }
        ++at;
        continue;
      }
      if (plain != ' ') {
        form += plain;
        ++at;
        continue;
      }
    }
    form += static_cast<char>(byte);
  }
  return form;
}

bool name_before(std::string_view a, std::string_view b) {
  const std::string form_a = sorting_form(a);
  const std::string form_b = sorting_form(b);
  if (form_a != form_b) return form_a < form_b;
  return a < b;
}

}  // namespace teacher
