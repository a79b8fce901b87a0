// How the page's keyboard events become the console's key texts, the same texts a window
// gives: one character for an ordinary key, code 0 and a scan code for an extended key,
// and the two page keys (Alt+Enter, Ctrl+M) that the drill never sees. Pure: no browser.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct BrowserModifiers {
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

enum class PageHotkey { None, ToggleFullscreen, ToggleSound };

// Alt+Enter toggles the full screen, Ctrl+M the sound.
PageHotkey page_hotkey(std::string_view key, BrowserModifiers modifiers);

// The key text for a KeyboardEvent's `key` value ("Enter", "ArrowLeft", "a", "é", ...), or
// nothing for keys the drills never see: modifiers alone, dead keys, shortcuts held with
// Ctrl or the command key (the browser keeps those), characters beyond the one-byte set.
std::optional<std::string> key_text_for_browser_key(std::string_view key,
                                                    BrowserModifiers modifiers);

// The digit on a key of the number row for a KeyboardEvent's `code` value ("Digit1" is
// '1'), whatever the layout types on it, or 0 for any other key.
char number_row_digit_for_browser_code(std::string_view code);

// Whether the browser keeps its own action for a key the drill is also given: the
// function keys (reload, full screen, the developer tools), which the drills never use,
// but for the read-aloud key.
bool browser_keeps_action(std::string_view key);

// The key texts of text an on-screen keyboard typed (UTF-8): one a character of codes 32
// to 126 and 128 to 255; anything else is dropped.
std::vector<std::string> keys_for_browser_text(std::string_view utf8);

}  // namespace rt
