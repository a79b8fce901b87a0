/*
 * Turns text into one word of an event line: text made only of plain bytes passes unchanged, and
 * the rest goes through the quoting function, which escapes byte by byte.
 */
#include "runtime/core/event_word.h"

#include <cstdio>

namespace rt {
namespace {

bool is_plain_word_byte(unsigned char byte) {
  constexpr std::string_view kPlainMarks = "-_./+=,:@%~";
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') ||
         kPlainMarks.find(static_cast<char>(byte)) != kPlainMarks.npos;
}

}  // namespace

std::string event_word(std::string_view text) {
  // Empty text counts as not plain and becomes "", so the word does not vanish between blanks.
  bool plain = !text.empty();
  for (const char byte : text)
    plain = plain && is_plain_word_byte(static_cast<unsigned char>(byte));
  return plain ? std::string(text) : quoted_event_text(text);
}

std::string quoted_event_text(std::string_view text) {
  std::string word = "\"";
  for (const char byte : text) {
    // As a signed char, a byte from 0x80 up would be negative and be escaped as a control byte;
    // unsigned, UTF-8 text passes through whole.
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '"' || byte == '\\') {
      word += '\\';
      word += byte;
    } else if (byte == '\n') {
      word += "\\n";
    } else if (byte == '\t') {
      word += "\\t";
    } else if (code < 0x20 || code == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
      word += escaped;
    } else {
      word += byte;
    }
  }
  return word + "\"";
}

}  // namespace rt
