#include "runtime/headless/script_keys.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace rt {
namespace {

struct NamedKey {
  std::string_view name;
  char code;
  bool extended;  // code 0 first, then code is the scan code
};

constexpr std::array<NamedKey, 27> kNamedKeys = {{
    {"enter", 13, false},
    {"esc", 27, false},
    {"space", 32, false},
    {"backspace", 8, false},
    {"tab", 9, false},
    {"up", 72, true},
    {"left", 75, true},
    {"right", 77, true},
    {"down", 80, true},
    {"home", 71, true},
    {"end", 79, true},
    {"pgup", 73, true},
    {"pgdn", 81, true},
    {"insert", 82, true},
    {"delete", 83, true},
    {"f1", 59, true},
    {"f2", 60, true},
    {"f3", 61, true},
    {"f4", 62, true},
    {"f5", 63, true},
    {"f6", 64, true},
    {"f7", 65, true},
    {"f8", 66, true},
    {"f9", 67, true},
    {"f10", 68, true},
    {"f11", static_cast<char>(133), true},
    {"f12", static_cast<char>(134), true},
}};

std::string lower_case(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Length of the UTF-8 sequence starting at text[i] and its code point, or 0 when the
// bytes there are not a well-formed sequence.
std::size_t utf8_sequence(std::string_view text, std::size_t i, char32_t& code_point) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0u) != 0x80u) return 0;
    code_point = (code_point << 6) | (next & 0x3Fu);
  }
  // Overlong forms and surrogates are not characters.
  if ((length == 3 && code_point < 0x800) || (length == 4 && code_point < 0x10000) ||
      (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) {
    return 0;
  }
  return length;
}

}  // namespace

std::optional<std::string> key_for_name(std::string_view name) {
  const std::string lower = lower_case(name);
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == lower) {
      return key.extended ? std::string{'\0', key.code} : std::string(1, key.code);
    }
  }
  return std::nullopt;
}

std::vector<std::string> keys_for_typed_text(std::string_view typed, int* dropped) {
  std::vector<std::string> keys;
  int dropped_count = 0;
  for (std::size_t i = 0; i < typed.size();) {
    char32_t code_point = 0;
    const std::size_t length =
        static_cast<unsigned char>(typed[i]) < 0x80 ? 0 : utf8_sequence(typed, i, code_point);
    if (length == 0) {
      keys.emplace_back(1, typed[i]);
      ++i;
      continue;
    }
    if (code_point <= 0xFF) {
      keys.emplace_back(1, static_cast<char>(code_point));
    } else {
      ++dropped_count;
    }
    i += length;
  }
  if (dropped != nullptr) *dropped = dropped_count;
  return keys;
}

}  // namespace rt
