// The page's keyboard events to the console's key texts: the same texts as in a window.
#include "runtime/web/browser_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

namespace rt {
namespace {

// Runs tables of browser key names, key codes and typed text through the functions that turn them
// into console keys, page hotkeys and digits, with each row's label or input traced so that a
// failure names it. Keys without a character are expected as two bytes, a zero and then a scan
// code, which the helper here builds. It lists the characters one by one, since a string made from
// a literal that starts with a zero byte would come out empty. Codes above 127, such as 133 for
// F11, are cast to one char and compared as that byte.
std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// The flags are positional: Ctrl, Alt, then Command. Shift has no constant here, because it shows
// in the key itself, as "M" in place of "m".
constexpr BrowserModifiers kNone{};
constexpr BrowserModifiers kCtrl{true, false, false};
constexpr BrowserModifiers kAlt{false, true, false};
constexpr BrowserModifiers kCtrlAlt{true, true, false};
constexpr BrowserModifiers kMeta{false, false, true};

struct KeyRow {
  std::string name;
  std::string key;  // KeyboardEvent.key
  BrowserModifiers modifiers;
  // No value means the key gives the console nothing, which is not the same as an empty text.
  std::optional<std::string> expected;
};

// Ctrl or Command with a letter gives no text, but Ctrl and Alt together do, since AltGr can
// arrive as that pair. The key comes as UTF-8 and leaves as one byte: C3 A9 is character E9 and
// fits, while E2 82 AC is 20AC, above FF, and gives nothing. Names such as "Shift" must not be
// typed out as letters.
TEST(KeyTextForBrowserKey, GivesTheWindowsKeyTexts) {
  const std::vector<KeyRow> rows = {
      {"Enter", "Enter", kNone, "\r"},
      {"Backspace", "Backspace", kNone, "\b"},
      {"Escape", "Escape", kNone, "\x1b"},
      {"Escape as older browsers name it", "Esc", kNone, "\x1b"},
      {"Tab", "Tab", kNone, "\t"},
      {"up", "ArrowUp", kNone, ext(72)},
      {"left", "ArrowLeft", kNone, ext(75)},
      {"right", "ArrowRight", kNone, ext(77)},
      {"down", "ArrowDown", kNone, ext(80)},
      {"Home", "Home", kNone, ext(71)},
      {"End", "End", kNone, ext(79)},
      {"PgUp", "PageUp", kNone, ext(73)},
      {"PgDn", "PageDown", kNone, ext(81)},
      {"Insert", "Insert", kNone, ext(82)},
      {"Delete", "Delete", kNone, ext(83)},
      {"F1", "F1", kNone, ext(59)},
      {"F10", "F10", kNone, ext(68)},
      {"F11", "F11", kNone, ext(133)},
      {"F12", "F12", kNone, ext(134)},
      {"Ctrl+left is still left", "ArrowLeft", kCtrl, ext(75)},
      {"a letter", "a", kNone, "a"},
      {"a capital", "Q", kNone, "Q"},
      {"a digit", "7", kNone, "7"},
      {"the space bar", " ", kNone, " "},
      {"a letter of the upper half", "\xC3\xA9", kNone, "\xE9"},
      {"Alt with a letter types it", "a", kAlt, "a"},
      {"AltGr (Ctrl+Alt) types its character", "@", kCtrlAlt, "@"},
      {"a character beyond one byte", "\xE2\x82\xAC", kNone, std::nullopt},
      {"Ctrl+C stays the browser's", "c", kCtrl, std::nullopt},
      {"Command+V stays the browser's", "v", kMeta, std::nullopt},
      {"Shift alone", "Shift", kNone, std::nullopt},
      {"a dead key", "Dead", kNone, std::nullopt},
      {"an on-screen keyboard's key, whose text comes as input", "Unidentified", kNone,
       std::nullopt},
      {"a key name the console has no key for", "CapsLock", kNone, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(key_text_for_browser_key(row.key, row.modifiers), row.expected);
  }
}

struct HotkeyRow {
  std::string name;
  std::string key;
  BrowserModifiers modifiers;
  PageHotkey expected;
};

// The modifiers must match exactly: Ctrl+Alt+Enter contains Alt+Enter and still does nothing. M
// counts in both cases, because Shift turns the key into a capital.
TEST(PageHotkey, AltEnterAndCtrlM) {
  const std::vector<HotkeyRow> rows = {
      {"Alt+Enter", "Enter", kAlt, PageHotkey::ToggleFullscreen},
      {"Ctrl+M", "m", kCtrl, PageHotkey::ToggleSound},
      {"Ctrl+Shift+M", "M", kCtrl, PageHotkey::ToggleSound},
      {"Enter alone", "Enter", kNone, PageHotkey::None},
      {"M alone", "m", kNone, PageHotkey::None},
      {"Ctrl+Alt+Enter", "Enter", kCtrlAlt, PageHotkey::None},
      {"Alt+M", "m", kAlt, PageHotkey::None},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(page_hotkey(row.key, row.modifiers), row.expected);
  }
}

struct ActionRow {
  std::string key;
  // True leaves the key's usual action to the browser; false means the page takes it over.
  bool kept;
};

// F2 is expected false beside F5, F11 and F12, so a rule that matched every name of F and a number
// would fail here.
TEST(BrowserKeepsAction, OnlyForTheFunctionKeys) {
  const std::vector<ActionRow> rows = {
      {"F5", true},         {"F11", true},     {"F12", true}, {"Enter", false},
      {"Backspace", false}, {"Tab", false},    {" ", false},  {"ArrowDown", false},
      {"Escape", false},    {"Delete", false}, {"a", false},  {"PageDown", false},
      {"F2", false},  // the read-aloud key is the page's
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(browser_keeps_action(row.key), row.kept);
  }
}

struct TextRow {
  std::string name;
  std::string typed;
  std::vector<std::string> expected;
};

// Each kept character becomes a key text of its own, and a dropped one leaves its neighbours in
// order. The literal with the three-byte character is split before "b", because b is a hex digit
// and would otherwise be read as part of the escape.
TEST(KeysForBrowserText, KeepsOneByteCharactersOnly) {
  const std::vector<TextRow> rows = {
      {"plain letters", "Ann", {"A", "n", "n"}},
      {"a letter of the upper half", "Z\xC3\xBC", {"Z", "\xFC"}},
      {"beyond one byte is dropped",
       "a\xE2\x82\xAC"
       "b",
       {"a", "b"}},
      {"control characters are dropped", "a\nb\x7F", {"a", "b"}},
      {"nothing", "", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(keys_for_browser_text(row.typed), row.expected);
  }
}

TEST(NumberRowDigitForBrowserCode, TheDigitOnTheKeyWhateverTheLayoutTypes) {
  // A plain 0 is the zero char, meaning no digit, while '0' is the digit that "Digit0" gives. The
  // name must match in case and end after one digit, so "digit1" and "Digit10" both give 0.
  const std::vector<std::pair<std::string_view, char>> rows = {
      {"Digit1", '1'}, {"Digit0", '0'},   {"Digit9", '9'}, {"Numpad1", 0}, {"KeyA", 0},
      {"Digit", 0},    {"Digit10", 0},    {"DigitX", 0},   {"", 0},        {"digit1", 0},
  };
  for (const auto& [code, digit] : rows) {
    SCOPED_TRACE(code);
    EXPECT_EQ(number_row_digit_for_browser_code(code), digit);
  }
}

}  // namespace
}  // namespace rt
