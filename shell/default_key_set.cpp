/*
 * Tests character codes against fixed ranges and gathers those that pass into key lists, which
 * also decide what an answer may add to a base list.
 */
#include "shell/default_key_set.h"

#include <string>

namespace shell {
namespace {

constexpr unsigned char kFirstLatinLetter = 0xC0;  // À
constexpr unsigned char kTimesSign = 0xD7;         // ×
constexpr unsigned char kDivisionSign = 0xF7;      // ÷

template <typename Wanted>
std::string codes_where(Wanted wanted) {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 0xFF to 0 and never end the
  // loop; code 0 stays out of the lists.
  for (int code = 1; code <= 0xFF; ++code) {
    const auto c = static_cast<unsigned char>(code);
    if (wanted(c)) all.push_back(static_cast<char>(c));
  }
  return all;
}

}  // namespace

bool in_default_key_set(unsigned char code) {
  return code == ' ' || code == '\'' || (code > ',' && code < ';') || (code > '@' && code < '[') ||
         (code > '`' && code < '{');
}

std::string_view name_keys() {
  // Built on the first call and kept, so the returned view stays valid.
  static const std::string keys = codes_where([](unsigned char c) {
    const bool latin_letter = c >= kFirstLatinLetter && c != kTimesSign && c != kDivisionSign;
    return in_default_key_set(c) || latin_letter;
  });
  return keys;
}

std::string_view default_keys() {
  static const std::string keys = codes_where(in_default_key_set);
  return keys;
}

bool pupils_can_type(char c) { return name_keys().find(c) != std::string_view::npos; }

std::string answer_keys_for(std::string_view base, std::span<const std::string_view> answers) {
  std::string keys(base);
  for (std::string_view answer : answers) {
    for (char c : answer) {
      // Searching the growing list adds a character only once: base "abc" with the answer "Bob"
      // gives "abcBo".
      if (pupils_can_type(c) && keys.find(c) == std::string::npos) keys.push_back(c);
    }
  }
  return keys;
}

}  // namespace shell
