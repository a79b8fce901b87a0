/*
 * Turns the page's key names, key codes and typed text into the byte strings the console reads.
 * Two tables pair browser names with results: one with single characters, one with scan codes. A
 * key event's name goes through the tables first, then the shortcut test, and last is taken as a
 * single character; on-screen text skips the tables and is split by code point. Nothing here keeps
 * state between calls.
 */
#include "runtime/web/browser_keys.h"

#include <array>

#include "runtime/core/keys.h"
#include "runtime/core/utf8.h"

namespace rt {
namespace {

constexpr char32_t kFirstPrintable = 32;
constexpr char32_t kDelete = 127;
// Codes up to here fit one byte, so the casts to char below lose nothing.
constexpr char32_t kLastOneByte = 255;

// The page's names (KeyboardEvent.key) of the keys that bring no character.
struct ControlKey {
  std::string_view browser_name;
  char code;
};

constexpr std::array<ControlKey, 5> kControlKeys = {{
    {"Enter", kKeyEnter},
    {"Escape", kKeyEscape},
    {"Esc", kKeyEscape},  // as older browsers name it
    {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab},
}};

struct ExtendedBrowserKey {
  std::string_view browser_name;
  ScanCode scan;
};

// Both the key text lookup and browser_keeps_action search this table, so a key added here changes
// both answers.
constexpr std::array<ExtendedBrowserKey, 22> kExtendedKeys = {{
    {"ArrowUp", ScanCode::Up},
    {"ArrowLeft", ScanCode::Left},
    {"ArrowRight", ScanCode::Right},
    {"ArrowDown", ScanCode::Down},
    {"Home", ScanCode::Home},
    {"End", ScanCode::End},
    {"PageUp", ScanCode::PageUp},
    {"PageDown", ScanCode::PageDown},
    {"Insert", ScanCode::Insert},
    {"Delete", ScanCode::Delete},
    {"F1", ScanCode::F1},
    {"F2", ScanCode::F2},
    {"F3", ScanCode::F3},
    {"F4", ScanCode::F4},
    {"F5", ScanCode::F5},
    {"F6", ScanCode::F6},
    {"F7", ScanCode::F7},
    {"F8", ScanCode::F8},
    {"F9", ScanCode::F9},
    {"F10", ScanCode::F10},
    {"F11", ScanCode::F11},
    {"F12", ScanCode::F12},
}};

bool is_typeable(char32_t code) {
  return code >= kFirstPrintable && code <= kLastOneByte && code != kDelete;
}

}  // namespace

// The other modifiers must be up, so Ctrl+Alt+Enter is no hotkey. Both cases of m are matched
// because Shift or Caps Lock changes the name.
PageHotkey page_hotkey(std::string_view key, BrowserModifiers modifiers) {
  if (modifiers.alt && !modifiers.ctrl && !modifiers.meta && key == "Enter") {
    return PageHotkey::ToggleFullscreen;
  }
  if (modifiers.ctrl && !modifiers.alt && !modifiers.meta && (key == "m" || key == "M")) {
    return PageHotkey::ToggleSound;
  }
  return PageHotkey::None;
}

// Named keys are looked up before the shortcut test, so Ctrl+ArrowLeft still gives the arrow's
// text while Ctrl+a gives nothing.
std::optional<std::string> key_text_for_browser_key(std::string_view key,
                                                    BrowserModifiers modifiers) {
  for (const ControlKey& control : kControlKeys) {
    if (control.browser_name == key) return std::string(1, control.code);
  }
  for (const ExtendedBrowserKey& extended : kExtendedKeys) {
    if (extended.browser_name == key) return extended_key(extended.scan);
  }
  // Ctrl+Alt together is how some systems report AltGr, which types characters.
  const bool shortcut = modifiers.meta || (modifiers.ctrl && !modifiers.alt);
  if (shortcut) return std::nullopt;
  // One character, not a name such as "Shift" or "Dead".
  std::string_view rest = key;
  const std::optional<char32_t> code = rest.empty() ? std::nullopt : take_code_point(rest);
  // Anything left in rest means the key was a longer name: "Shift" leaves "hift" and is dropped.
  if (!code || !rest.empty() || !is_typeable(*code)) return std::nullopt;
  // The result is one byte a character, not UTF-8: "é" arrives as two bytes and leaves as the
  // single byte 233.
  return std::string(1, static_cast<char>(*code));
}

char number_row_digit_for_browser_code(std::string_view code) {
  constexpr std::string_view kDigitKey = "Digit";
  // The length must be exactly six, so neither "Digit" nor "Digit12" passes.
  if (code.size() != kDigitKey.size() + 1 || !code.starts_with(kDigitKey)) return 0;
  const char digit = code.back();
  return digit >= '0' && digit <= '9' ? digit : char{0};
}

bool browser_keeps_action(std::string_view key) {
  for (const ExtendedBrowserKey& extended : kExtendedKeys) {
    if (extended.browser_name == key) {
      // The read-aloud key is the page's own: the browser does nothing with it.
      return key.size() >= 2 && key[0] == 'F' && extended.scan != kReadAloudScanCode;
    }
  }
  return false;
}

std::vector<std::string> keys_for_browser_text(std::string_view utf8) {
  std::vector<std::string> keys;
  while (!utf8.empty()) {
    const std::optional<char32_t> code = take_code_point(utf8);
    // A code point that is invalid or not typeable is skipped and the loop goes on; it ends only
    // because take_code_point shortens utf8.
    if (code && is_typeable(*code)) keys.emplace_back(1, static_cast<char>(*code));
  }
  return keys;
}

}  // namespace rt
