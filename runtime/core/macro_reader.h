// Reads the command letters and numbers of a graphics or music macro: blanks are skipped
// wherever they stand (inside a number too) and letters read as upper case, and a bad
// number never leaves litter behind. Macros are ASCII: the letters and digits are those
// of ASCII whatever the locale.
#pragma once

#include <optional>
#include <string_view>

namespace rt {

constexpr bool is_macro_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool is_macro_digit(char c) { return c >= '0' && c <= '9'; }
constexpr char macro_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

class MacroReader {
 public:
  // Reads the text in place: it must outlive the reader. The reader always stands on a
  // character that is no blank, or at the end.
  explicit MacroReader(std::string_view macro) : text_(macro) { skip_blanks(); }

  bool done() const { return pos_ >= text_.size(); }
  char take() {  // only when not done()
    const char c = macro_upper(text_[pos_]);
    advance();
    return c;
  }
  bool take_if(char c) {
    if (!done() && macro_upper(text_[pos_]) == c) {
      advance();
      return true;
    }
    return false;
  }

  // A whole number of at most max; nothing if there are no digits or it is larger. All its
  // digits are consumed either way.
  std::optional<int> number(int max) {
    long value = 0;
    bool any_digit = false;
    while (!done() && is_macro_digit(text_[pos_])) {
      any_digit = true;
      if (value <= max) value = value * 10 + (text_[pos_] - '0');
      advance();
    }
    if (!any_digit || value > max) return std::nullopt;
    return static_cast<int>(value);
  }

  // The same with an optional sign in front.
  std::optional<int> signed_number(int max) {
    const bool negative = take_if('-');
    if (!negative) take_if('+');
    const auto value = number(max);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
  }

 private:
  void advance() {
    ++pos_;
    skip_blanks();
  }
  void skip_blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace rt
