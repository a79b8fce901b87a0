/*
 * Decodes UTF-8 one sequence at a time and writes text back out in printable or UTF-8 form.
 * take_code_point shortens the caller's view by at least one byte whenever it is not empty, and
 * printable relies on that to reach the end of its input.
 */
#include "runtime/core/utf8.h"

#include <cstdio>

namespace rt {

std::optional<char32_t> take_code_point(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text.front());
  std::size_t length = 0;
  char32_t value = 0;
  // The least value that needs this length. E0 80 80 decodes to 0, below 0x800, and is refused as
  // overlong.
  char32_t smallest = 0;
  if (lead < 0x80) {
    text.remove_prefix(1);
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    smallest = 0x10000;
  } else {
    text.remove_prefix(1);
    return std::nullopt;
  }
  if (text.size() < length) {
    text.remove_prefix(1);
    return std::nullopt;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0u) != 0x80u) {
      // Only the lead byte goes, so the byte that broke the sequence is tried next as a lead of
      // its own.
      text.remove_prefix(1);
      return std::nullopt;
    }
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    text.remove_prefix(1);
    return std::nullopt;
  }
  text.remove_prefix(length);
  return value;
}

std::string_view without_byte_order_mark(std::string_view utf8) {
  if (utf8.starts_with(kUtf8ByteOrderMark)) utf8.remove_prefix(kUtf8ByteOrderMark.size());
  return utf8;
}

bool is_invisible_steering(char32_t code_point) {
  return (code_point >= 0x80 && code_point <= 0x9F) || code_point == 0x061C ||
         (code_point >= 0x200B && code_point <= 0x200F) ||
         (code_point >= 0x2028 && code_point <= 0x202E) ||
         (code_point >= 0x2060 && code_point <= 0x2069) || code_point == 0xFEFF ||
         (code_point >= 0xFFF9 && code_point <= 0xFFFB);
}

std::string printable(std::string_view utf8) {
  std::string text;
  while (!utf8.empty()) {
    const std::string_view before = utf8;
    const std::optional<char32_t> code_point = take_code_point(utf8);
    char escaped[16];
    if (!code_point || *code_point < 0x20 || *code_point == 0x7F) {
      // One byte is enough here: a failed decode takes off exactly one, and the control codes
      // tested are single bytes.
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(before.front()));
      text += escaped;
    } else if (is_invisible_steering(*code_point)) {
      std::snprintf(escaped, sizeof escaped, "<U+%04X>", static_cast<unsigned>(*code_point));
      text += escaped;
    } else {
      // The view shrank by the length of the sequence, so the difference in size copies its
      // original bytes.
      text += before.substr(0, before.size() - utf8.size());
    }
  }
  return text;
}

std::string latin1_to_utf8(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (const char byte : latin1) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80) {
      utf8.push_back(byte);
    } else {
      // The top two bits go in the lead byte and the low six in the next: 255 gives C3 BF.
      utf8.push_back(static_cast<char>(0xC0u | (code >> 6)));
      utf8.push_back(static_cast<char>(0x80u | (code & 0x3Fu)));
    }
  }
  return utf8;
}

}  // namespace rt
