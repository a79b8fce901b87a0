// Window keyboard events to the console's key texts.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "runtime/window/sdl_keys.h"

namespace rt {
namespace {

// Checks how SDL keyboard input splits into key presses, window hotkeys, typed text and number row
// digits, with one table for each function. Keys without a character of their own are expected as
// two bytes, a zero and then a scan code; the braces build the string from its characters, so the
// zero does not end it. A printable key gives nothing on its press, because its text arrives
// separately and would otherwise count twice.
std::string ext(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

struct PressRow {
  std::string name;
  SDL_Keycode key;
  Uint16 modifiers;
  std::optional<std::string> expected;
};

TEST(KeyTextForPress, GivesControlCodesAndScanCodes) {
  // F1 to F10 run on from 59, so F5 is 59 + 4 = 63 and F10 is 68, but F11 jumps to 133 and needs a
  // case of its own. Without Num Lock the keypad gives the codes of the cursor keys: 4 is left,
  // 75, and the point is Delete, 83.
  const std::vector<PressRow> rows = {
      {"Enter", SDLK_RETURN, KMOD_NONE, "\r"},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, "\r"},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {"Escape", SDLK_ESCAPE, KMOD_NONE, "\x1b"},
      {"Tab", SDLK_TAB, KMOD_NONE, "\t"},
      {"up", SDLK_UP, KMOD_NONE, ext(72)},
      {"left", SDLK_LEFT, KMOD_NONE, ext(75)},
      {"right", SDLK_RIGHT, KMOD_NONE, ext(77)},
      {"down", SDLK_DOWN, KMOD_NONE, ext(80)},
      {"Home", SDLK_HOME, KMOD_NONE, ext(71)},
      {"End", SDLK_END, KMOD_NONE, ext(79)},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, ext(73)},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, ext(81)},
      {"Insert", SDLK_INSERT, KMOD_NONE, ext(82)},
      {"Delete", SDLK_DELETE, KMOD_NONE, ext(83)},
      {"F1", SDLK_F1, KMOD_NONE, ext(59)},
      {"F5", SDLK_F5, KMOD_NONE, ext(63)},
      {"F10", SDLK_F10, KMOD_NONE, ext(68)},
      {"F11", SDLK_F11, KMOD_NONE, ext(133)},
      {"F12", SDLK_F12, KMOD_NONE, ext(134)},
      {"Shift+left is still left", SDLK_LEFT, KMOD_LSHIFT, ext(75)},
      {"keypad 4 without Num Lock", SDLK_KP_4, KMOD_NONE, ext(75)},
      {"keypad point without Num Lock", SDLK_KP_PERIOD, KMOD_NONE, ext(83)},
      {"keypad 4 with Num Lock types a digit", SDLK_KP_4, KMOD_NUM, std::nullopt},
      {"space comes as typed text only", SDLK_SPACE, KMOD_NONE, std::nullopt},
      {"letters come as typed text only", SDLK_a, KMOD_NONE, std::nullopt},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(key_text_for_press(row.key, row.modifiers), row.expected);
  }
}

struct HotkeyRow {
  std::string name;
  SDL_Keycode key;
  Uint16 modifiers;
  WindowHotkey expected;
};

TEST(WindowHotkey, TakesAltEnterAndCtrlMOnly) {
  // Either Alt or either Ctrl will do, and a Shift held as well does not stop Ctrl+M. Enter
  // without Alt must stay None, so that it can still reach the console as a key.
  const std::vector<HotkeyRow> rows = {
      {"left Alt+Enter", SDLK_RETURN, KMOD_LALT, WindowHotkey::ToggleFullscreen},
      {"right Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, WindowHotkey::ToggleFullscreen},
      {"Ctrl+M", SDLK_m, KMOD_LCTRL, WindowHotkey::ToggleSound},
      {"Ctrl+Shift+M", SDLK_m, KMOD_RCTRL | KMOD_LSHIFT, WindowHotkey::ToggleSound},
      {"Enter alone", SDLK_RETURN, KMOD_NONE, WindowHotkey::None},
      {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, WindowHotkey::None},
      {"M alone", SDLK_m, KMOD_NONE, WindowHotkey::None},
      {"Shift+M", SDLK_m, KMOD_LSHIFT, WindowHotkey::None},
      {"Alt+M", SDLK_m, KMOD_LALT, WindowHotkey::None},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(window_hotkey(row.key, row.modifiers), row.expected);
  }
}

struct TextRow {
  std::string name;
  std::string utf8;
  std::string expected;
};

TEST(BytesFromTypedText, KeepsOneByteCharactersAndDropsTheRestWhole) {
  // C3 A9 decodes to code E9 and is kept as that one byte; the euro sign is above FF, so all three
  // of its bytes go. Overlong forms must not slip through as the character they spell: C1 81 would
  // decode to 41, an A. A broken sequence loses only its own bytes, so the A after a lone C3
  // stays. The split literals keep a following letter, itself a hex digit, out of the escape.
  const std::vector<TextRow> rows = {
      {"plain letters", "abC", "abC"},
      {"space", " ", " "},
      {"tilde, the last printable", "~", "~"},
      {"e acute is one byte", "\xC3\xA9", "\xE9"},
      {"y diaeresis, the last one-byte code", "\xC3\xBF", "\xFF"},
      {"code 128", "\xC2\x80", "\x80"},
      {"euro sign is dropped", "\xE2\x82\xAC", ""},
      {"dropped between kept",
       "a\xE2\x82\xAC"
       "b",
       "ab"},
      {"emoji is dropped", "\xF0\x9F\x98\x80", ""},
      {"delete is dropped", "\x7F", ""},
      {"control code is dropped", "\x01", ""},
      {"truncated sequence before a letter",
       "\xC3"
       "A",
       "A"},
      {"lone continuation byte", "\xA9", ""},
      {"overlong A", "\xC1\x81", ""},
      {"overlong space", "\xE0\x80\xA0", ""},
      {"sequence cut at the end", "x\xE2\x82", "x"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(bytes_from_typed_text(row.utf8), row.expected);
  }
}

TEST(NumberRowDigit, TheDigitOnTheKeyWhateverTheLayoutTypes) {
  // SDL numbers the 0 key after 9, so counting up from the 1 key would give ':' for it; 0 needs
  // its own case. A result of zero, not the character '0', means the key is no number row digit.
  const std::vector<std::pair<SDL_Scancode, char>> rows = {
      {SDL_SCANCODE_1, '1'},  {SDL_SCANCODE_2, '2'}, {SDL_SCANCODE_9, '9'},
      {SDL_SCANCODE_0, '0'},  {SDL_SCANCODE_A, 0},   {SDL_SCANCODE_Q, 0},
      {SDL_SCANCODE_KP_1, 0},  // the keypad types its digits itself
      {SDL_SCANCODE_MINUS, 0}, {SDL_SCANCODE_GRAVE, 0},
  };
  for (const auto& [scan_code, digit] : rows) {
    SCOPED_TRACE(static_cast<int>(scan_code));
    EXPECT_EQ(number_row_digit(scan_code), digit);
  }
}

}  // namespace
}  // namespace rt
