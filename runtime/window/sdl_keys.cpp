#include "runtime/window/sdl_keys.h"

#include <array>
#include <utility>

namespace rt {
namespace {

std::string extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

struct ExtendedKey {
  SDL_Keycode key;
  int scan_code;
};

constexpr std::array<ExtendedKey, 22> kExtendedKeys = {{
    {SDLK_UP, 72},   {SDLK_LEFT, 75},   {SDLK_RIGHT, 77},    {SDLK_DOWN, 80},   {SDLK_HOME, 71},
    {SDLK_END, 79},  {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
    {SDLK_F1, 59},   {SDLK_F2, 60},     {SDLK_F3, 61},       {SDLK_F4, 62},     {SDLK_F5, 63},
    {SDLK_F6, 64},   {SDLK_F7, 65},     {SDLK_F8, 66},       {SDLK_F9, 67},     {SDLK_F10, 68},
    {SDLK_F11, 133}, {SDLK_F12, 134},
}};

// The keypad's second meaning, used while Num Lock is off (with it on, the digits and
// the point arrive as typed text).
constexpr std::array<ExtendedKey, 10> kKeypadKeys = {{
    {SDLK_KP_8, 72},
    {SDLK_KP_4, 75},
    {SDLK_KP_6, 77},
    {SDLK_KP_2, 80},
    {SDLK_KP_7, 71},
    {SDLK_KP_1, 79},
    {SDLK_KP_9, 73},
    {SDLK_KP_3, 81},
    {SDLK_KP_0, 82},
    {SDLK_KP_PERIOD, 83},
}};

bool is_enter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// Decodes one code point from the front of text; nothing (and one byte consumed) for a
// malformed, overlong or truncated sequence.
std::optional<char32_t> take_code_point(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  int length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    text.remove_prefix(1);
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    text.remove_prefix(1);
    return std::nullopt;
  }
  if (text.size() < static_cast<std::size_t>(length)) {
    text.remove_prefix(1);
    return std::nullopt;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      text.remove_prefix(1);
      return std::nullopt;
    }
    value = (value << 6) | (next & 0x3F);
  }
  text.remove_prefix(static_cast<std::size_t>(length));
  if (value < smallest || value > 0x10FFFF) return std::nullopt;
  return value;
}

}  // namespace

WindowHotkey window_hotkey(SDL_Keycode key, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  if (alt && !ctrl && is_enter(key)) return WindowHotkey::ToggleFullscreen;
  if (ctrl && !alt && key == SDLK_m) return WindowHotkey::ToggleSound;
  return WindowHotkey::None;
}

std::optional<std::string> key_text_for_press(SDL_Keycode key, Uint16 modifiers) {
  if (is_enter(key)) return std::string(1, kKeyEnter);
  if (key == SDLK_BACKSPACE) return std::string(1, kKeyBackspace);
  if (key == SDLK_ESCAPE) return std::string(1, kKeyEscape);
  if (key == SDLK_TAB) return std::string(1, kKeyTab);
  for (const auto& entry : kExtendedKeys) {
    if (entry.key == key) return extended(entry.scan_code);
  }
  if ((modifiers & KMOD_NUM) == 0) {
    for (const auto& entry : kKeypadKeys) {
      if (entry.key == key) return extended(entry.scan_code);
    }
  }
  return std::nullopt;
}

std::string bytes_from_typed_text(std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    const std::optional<char32_t> code = take_code_point(utf8);
    if (!code) continue;
    const bool printable_ascii = *code >= 32 && *code <= 126;
    const bool upper_half = *code >= 128 && *code <= 255;
    if (printable_ascii || upper_half) bytes.push_back(static_cast<char>(*code));
  }
  return bytes;
}

}  // namespace rt
