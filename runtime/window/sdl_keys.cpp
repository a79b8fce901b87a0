/*
 * Turns SDL key presses and typed text into the bytes the console reads. A press is tried as a
 * window hotkey first, then as a key with a fixed meaning; a press that is neither yields nothing
 * here, and its characters come through the text event instead. The functions keep no state
 * between calls.
 */
#include "runtime/window/sdl_keys.h"

#include <array>
#include <utility>

#include "runtime/core/utf8.h"

namespace rt {
namespace {

struct ExtendedKey {
  SDL_Keycode key;
  ScanCode scan_code;
};

// The size must match the rows: a spare entry would be zero-filled and so match SDLK_UNKNOWN.
constexpr std::array<ExtendedKey, 22> kExtendedKeys = {{
    {SDLK_UP, ScanCode::Up},         {SDLK_LEFT, ScanCode::Left},
    {SDLK_RIGHT, ScanCode::Right},   {SDLK_DOWN, ScanCode::Down},
    {SDLK_HOME, ScanCode::Home},     {SDLK_END, ScanCode::End},
    {SDLK_PAGEUP, ScanCode::PageUp}, {SDLK_PAGEDOWN, ScanCode::PageDown},
    {SDLK_INSERT, ScanCode::Insert}, {SDLK_DELETE, ScanCode::Delete},
    {SDLK_F1, ScanCode::F1},         {SDLK_F2, ScanCode::F2},
    {SDLK_F3, ScanCode::F3},         {SDLK_F4, ScanCode::F4},
    {SDLK_F5, ScanCode::F5},         {SDLK_F6, ScanCode::F6},
    {SDLK_F7, ScanCode::F7},         {SDLK_F8, ScanCode::F8},
    {SDLK_F9, ScanCode::F9},         {SDLK_F10, ScanCode::F10},
    {SDLK_F11, ScanCode::F11},       {SDLK_F12, ScanCode::F12},
}};

// The keypad's second meaning, used while Num Lock is off (with it on, the digits and
// the point arrive as typed text).
constexpr std::array<ExtendedKey, 10> kKeypadKeys = {{
    {SDLK_KP_8, ScanCode::Up},
    {SDLK_KP_4, ScanCode::Left},
    {SDLK_KP_6, ScanCode::Right},
    {SDLK_KP_2, ScanCode::Down},
    {SDLK_KP_7, ScanCode::Home},
    {SDLK_KP_1, ScanCode::End},
    {SDLK_KP_9, ScanCode::PageUp},
    {SDLK_KP_3, ScanCode::PageDown},
    {SDLK_KP_0, ScanCode::Insert},
    {SDLK_KP_PERIOD, ScanCode::Delete},
}};

bool is_enter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

WindowHotkey window_hotkey(SDL_Keycode key, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  // With Ctrl held as well this is no hotkey, and the press then counts as a plain Enter.
  if (alt && !ctrl && is_enter(key)) return WindowHotkey::ToggleFullscreen;
  if (ctrl && !alt && key == SDLK_m) return WindowHotkey::ToggleSound;
  return WindowHotkey::None;
}

// Enter matches here whatever the modifiers, so window_hotkey has to be asked first or Alt+Enter
// would also reach the program.
std::optional<std::string> key_text_for_press(SDL_Keycode key, Uint16 modifiers) {
  if (is_enter(key)) return std::string(1, kKeyEnter);
  if (key == SDLK_BACKSPACE) return std::string(1, kKeyBackspace);
  if (key == SDLK_ESCAPE) return std::string(1, kKeyEscape);
  if (key == SDLK_TAB) return std::string(1, kKeyTab);
  for (const auto& entry : kExtendedKeys) {
    if (entry.key == key) return extended_key(entry.scan_code);
  }
  // With Num Lock on, keypad 8 gives nothing here and arrives as the text "8"; with it off, it
  // gives Up.
  if ((modifiers & KMOD_NUM) == 0) {
    for (const auto& entry : kKeypadKeys) {
      if (entry.key == key) return extended_key(entry.scan_code);
    }
  }
  return std::nullopt;
}

char number_row_digit(SDL_Scancode scan_code) {
  // SDL numbers the row from 1 to 9, then 0.
  if (scan_code >= SDL_SCANCODE_1 && scan_code <= SDL_SCANCODE_9) {
    // SDL_SCANCODE_4 lies 3 past SDL_SCANCODE_1, so '1' + 3 gives '4'.
    return static_cast<char>('1' + (scan_code - SDL_SCANCODE_1));
  }
  // The 0 key follows 9, where the sum above would give ':'. A zero char, unlike '0', means no
  // digit key.
  return scan_code == SDL_SCANCODE_0 ? '0' : char{0};
}

std::string bytes_from_typed_text(std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    const std::optional<char32_t> code = take_code_point(utf8);
    // The loop relies on this call shortening utf8 even when it yields no code; otherwise it would
    // never end.
    if (!code) continue;
    const bool printable_ascii = *code >= 32 && *code <= 126;
    const bool upper_half = *code >= 128 && *code <= 255;
    // One byte for each character kept: é (233) becomes the single byte 0xE9, while € (8364) is
    // dropped.
    if (printable_ascii || upper_half) bytes.push_back(static_cast<char>(*code));
  }
  return bytes;
}

}  // namespace rt
