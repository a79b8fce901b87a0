#include "shell/default_key_set.h"

#include <string>

namespace shell {
namespace {

constexpr unsigned char kFirstLatinLetter = 0xC0;  // À
constexpr unsigned char kTimesSign = 0xD7;         // ×
constexpr unsigned char kDivisionSign = 0xF7;      // ÷

}  // namespace

bool in_default_key_set(unsigned char code) {
  return code == ' ' || code == '\'' || (code > ',' && code < ';') || (code > '@' && code < '[') ||
         (code > '`' && code < '{');
}

std::string_view name_keys() {
  static const std::string keys = [] {
    std::string all;
    for (int code = 1; code <= 0xFF; ++code) {
      const auto c = static_cast<unsigned char>(code);
      const bool latin_letter = c >= kFirstLatinLetter && c != kTimesSign && c != kDivisionSign;
      if (in_default_key_set(c) || latin_letter) all.push_back(static_cast<char>(c));
    }
    return all;
  }();
  return keys;
}

}  // namespace shell
