// The keys as the console delivers them: one character for an ordinary key, or the
// extended-key prefix (code 0) followed by a scan code for the arrows, Home, End, the page
// keys, Insert, Delete and the function keys.
#pragma once

#include <string>
#include <string_view>

namespace rt {

inline constexpr char kKeyBackspace = 8;
inline constexpr char kKeyTab = 9;
inline constexpr char kKeyEnter = 13;
inline constexpr char kKeyEscape = 27;
inline constexpr char kExtendedKeyPrefix = 0;

// The same keys as the key texts that poll_key returns.
inline constexpr std::string_view kBackspaceKey{&kKeyBackspace, 1};
inline constexpr std::string_view kTabKey{&kKeyTab, 1};
inline constexpr std::string_view kEnterKey{&kKeyEnter, 1};
inline constexpr std::string_view kEscapeKey{&kKeyEscape, 1};

enum class ScanCode : unsigned char {
  F1 = 59,
  F2 = 60,
  F3 = 61,
  F4 = 62,
  F5 = 63,
  F6 = 64,
  F7 = 65,
  F8 = 66,
  F9 = 67,
  F10 = 68,
  Home = 71,
  Up = 72,
  PageUp = 73,
  Left = 75,
  Right = 77,
  End = 79,
  Down = 80,
  PageDown = 81,
  Insert = 82,
  Delete = 83,
  F11 = 133,
  F12 = 134,
};

// The key that reads aloud what the pupil works on: one no drill uses and a browser lets
// a page take. The console answers it itself; no drill ever sees it.
inline constexpr ScanCode kReadAloudScanCode = ScanCode::F2;
inline constexpr std::string_view kReadAloudKeyName = "F2";  // as the hint lines name it

// The key text of an extended key: the prefix, then the scan code.
inline std::string extended_key(ScanCode scan) {
  return std::string{kExtendedKeyPrefix, static_cast<char>(scan)};
}

// Whether key is the extended key with this scan code.
constexpr bool is_extended_key(std::string_view key, ScanCode scan) {
  return key.size() == 2 && key[0] == kExtendedKeyPrefix && key[1] == static_cast<char>(scan);
}

constexpr bool is_read_aloud_key(std::string_view key) {
  return is_extended_key(key, kReadAloudScanCode);
}

}  // namespace rt
