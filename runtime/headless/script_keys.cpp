/*
 * Turns the key names and typed text of a script into the key texts that a key queue takes. Names
 * are looked up in one table without regard to case; typed text is decoded from UTF-8 and becomes
 * one-byte keys.
 */
#include "runtime/headless/script_keys.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "runtime/core/keys.h"
#include "runtime/core/utf8.h"

namespace rt {
namespace {

// A script's key name and the key it stands for.
struct NamedKey {
  // Must be in lower case: only the name asked for is lowered before the two are compared.
  std::string_view name;
  std::string_view plain;  // a one-character key, or empty for an extended one
  ScanCode scan{};         // the extended key's scan code
};

// The size must match the rows: a larger one would leave rows with an empty name, which an empty
// key name would then match.
constexpr std::array<NamedKey, 27> kNamedKeys = {{
    {"enter", kEnterKey},
    {"esc", kEscapeKey},
    {"space", " "},
    {"backspace", kBackspaceKey},
    {"tab", kTabKey},
    {"up", {}, ScanCode::Up},
    {"left", {}, ScanCode::Left},
    {"right", {}, ScanCode::Right},
    {"down", {}, ScanCode::Down},
    {"home", {}, ScanCode::Home},
    {"end", {}, ScanCode::End},
    {"pgup", {}, ScanCode::PageUp},
    {"pgdn", {}, ScanCode::PageDown},
    {"insert", {}, ScanCode::Insert},
    {"delete", {}, ScanCode::Delete},
    {"f1", {}, ScanCode::F1},
    {"f2", {}, ScanCode::F2},
    {"f3", {}, ScanCode::F3},
    {"f4", {}, ScanCode::F4},
    {"f5", {}, ScanCode::F5},
    {"f6", {}, ScanCode::F6},
    {"f7", {}, ScanCode::F7},
    {"f8", {}, ScanCode::F8},
    {"f9", {}, ScanCode::F9},
    {"f10", {}, ScanCode::F10},
    {"f11", {}, ScanCode::F11},
    {"f12", {}, ScanCode::F12},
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
      return key.plain.empty() ? extended_key(key.scan) : std::string(key.plain);
    }
  }
  return std::nullopt;
}

std::vector<std::string> keys_for_typed_text(std::string_view typed, int* dropped) {
  std::vector<std::string> keys;
  int dropped_count = 0;
  while (!typed.empty()) {
    // Kept now, because the call below takes the character off the front of typed.
    const char first_byte = typed.front();
    const std::optional<char32_t> code_point = take_code_point(typed);
    if (!code_point) {
      keys.emplace_back(1, first_byte);  // not UTF-8: the byte as it is
    } else if (*code_point <= 0xFF) {
      // An e with an acute accent, bytes C3 A9, is code point E9 and becomes the single byte E9.
      keys.emplace_back(1, static_cast<char>(*code_point));
    } else {
      // The euro sign, code point 20AC, ends here: it is counted and gives no key.
      ++dropped_count;
    }
  }
  if (dropped != nullptr) *dropped = dropped_count;
  return keys;
}

}  // namespace rt
