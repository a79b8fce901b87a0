#include "runtime/web/browser_keys.h"

#include <array>

#include "runtime/headless/script_keys.h"

namespace rt {
namespace {

constexpr char kDelete = 127;
constexpr char kFirstPrintable = 32;

// The page's names of the keys that bring no character, and the console's names for them.
struct NamedBrowserKey {
  std::string_view browser_name;
  std::string_view console_name;
};

constexpr std::array<NamedBrowserKey, 27> kNamedBrowserKeys = {{
    {"Enter", "enter"},    {"Escape", "esc"},    {"Esc", "esc"},        {"Backspace", "backspace"},
    {"Tab", "tab"},        {"ArrowUp", "up"},    {"ArrowLeft", "left"}, {"ArrowRight", "right"},
    {"ArrowDown", "down"}, {"Home", "home"},     {"End", "end"},        {"PageUp", "pgup"},
    {"PageDown", "pgdn"},  {"Insert", "insert"}, {"Delete", "delete"},  {"F1", "f1"},
    {"F2", "f2"},          {"F3", "f3"},         {"F4", "f4"},          {"F5", "f5"},
    {"F6", "f6"},          {"F7", "f7"},         {"F8", "f8"},          {"F9", "f9"},
    {"F10", "f10"},        {"F11", "f11"},       {"F12", "f12"},
}};

bool is_typeable(const std::string& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= kFirstPrintable &&
         key[0] != kDelete;
}

}  // namespace

PageHotkey page_hotkey(std::string_view key, BrowserModifiers modifiers) {
  if (modifiers.alt && !modifiers.ctrl && !modifiers.meta && key == "Enter") {
    return PageHotkey::ToggleFullscreen;
  }
  if (modifiers.ctrl && !modifiers.alt && !modifiers.meta && (key == "m" || key == "M")) {
    return PageHotkey::ToggleSound;
  }
  return PageHotkey::None;
}

std::optional<std::string> key_text_for_browser_key(std::string_view key,
                                                    BrowserModifiers modifiers) {
  for (const NamedBrowserKey& named : kNamedBrowserKeys) {
    if (named.browser_name == key) return key_for_name(named.console_name);
  }
  // Ctrl+Alt together is how some systems report AltGr, which types characters.
  const bool shortcut = modifiers.meta || (modifiers.ctrl && !modifiers.alt);
  if (shortcut) return std::nullopt;
  const std::vector<std::string> keys = keys_for_browser_text(key);
  // One character, not a name such as "Shift" or "Dead" that happens to be printable.
  if (keys.size() != 1 || key.size() > 2) return std::nullopt;
  return keys.front();
}

std::vector<std::string> keys_for_browser_text(std::string_view utf8) {
  std::vector<std::string> keys;
  for (std::string& key : keys_for_typed_text(utf8)) {
    if (is_typeable(key)) keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace rt
