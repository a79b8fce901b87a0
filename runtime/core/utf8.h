// UTF-8 as the world outside the console writes it, and the one-byte Latin-1 codes the
// screen shows: codes 0..255 are the first 256 code points, so the two map one to one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Takes one UTF-8 sequence off the front of text and gives its code point. A malformed,
// overlong or cut-short sequence, or a surrogate, takes one byte off and gives nothing.
std::optional<char32_t> take_code_point(std::string_view& text);

// What some editors put at the start of a UTF-8 file, and spreadsheets look for there.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The text without the byte-order mark some editors put at the start of a UTF-8 file.
std::string_view without_byte_order_mark(std::string_view utf8);

// A character that shows nothing yet steers the text around it (a right-to-left mark, a
// zero-width joiner, a byte-order mark) or ends a line where none was meant.
bool is_invisible_steering(char32_t code_point);

// Text from outside, safe to print on a terminal: control bytes as \x1b, invisible and
// steering characters as <U+202E>, bytes that are not UTF-8 as \xff; the rest as it is.
std::string printable(std::string_view utf8);

// Each one-byte code written as its UTF-8 sequence: 'é' (233) becomes C3 A9.
std::string latin1_to_utf8(std::string_view latin1);

}  // namespace rt
