// How window keyboard events become the console's key texts: one character for an
// ordinary key, code 0 and a scan code for an extended key, and the two window keys
// (Alt+Enter, Ctrl+M) that the drill never sees.
#pragma once

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/keys.h"

namespace rt {

enum class WindowHotkey { None, ToggleFullscreen, ToggleSound };

// Alt+Enter toggles fullscreen, Ctrl+M the sound.
WindowHotkey window_hotkey(SDL_Keycode key, Uint16 modifiers);

// The key text of a key press that brings no typed text: Enter, Backspace, Escape, Tab,
// and the extended keys. Nothing for keys whose character comes from text input (the
// space bar among them, so it is never delivered twice).
std::optional<std::string> key_text_for_press(SDL_Keycode key, Uint16 modifiers);

// The digit on a key of the number row ('1' to '9', '0'), whatever the layout types on it,
// or 0 for any other key.
char number_row_digit(SDL_Scancode scan_code);

// The one-byte characters of typed UTF-8 text: codes 32 to 126 and 128 to 255, each
// from a single code point of that value. Anything else, malformed bytes included, is
// dropped whole rather than turned into some other character.
std::string bytes_from_typed_text(std::string_view utf8);

}  // namespace rt
