#include "runtime/headless/script_keys.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "runtime/core/utf8.h"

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
  while (!typed.empty()) {
    const char first_byte = typed.front();
    const std::optional<char32_t> code_point = take_code_point(typed);
    if (!code_point) {
      keys.emplace_back(1, first_byte);  // not UTF-8: the byte as it is
    } else if (*code_point <= 0xFF) {
      keys.emplace_back(1, static_cast<char>(*code_point));
    } else {
      ++dropped_count;
    }
  }
  if (dropped != nullptr) *dropped = dropped_count;
  return keys;
}

}  // namespace rt
