/*
 * Measures a paragraph without drawing it: paragraph_line_count cuts one line after another off
 * the text with first_wrapped_line until the last one.
 */
#include "shell/paragraph_lines.h"

#include <cstddef>
#include <iterator>

namespace shell {

std::optional<WrappedLine> first_wrapped_line(std::string_view text, int width,
                                              std::string_view break_characters) {
  // A text of exactly the width still breaks: "a bcd" at width 5 gives "a " and then "bcd".
  if (std::ssize(text) < width) return WrappedLine{text, {}, true};
  if (width <= 0) return std::nullopt;  // no room for any character
  const std::size_t position =
      text.substr(0, static_cast<std::size_t>(width)).find_last_of(break_characters);
  if (position == std::string_view::npos) return std::nullopt;
  return WrappedLine{text.substr(0, position + 1), text.substr(position + 1)};
}

std::optional<int> paragraph_line_count(std::string_view text, int width,
                                        std::string_view break_characters) {
  for (int lines = 1;; ++lines) {
    const std::optional<WrappedLine> wrapped = first_wrapped_line(text, width, break_characters);
    if (!wrapped) return std::nullopt;
    if (wrapped->last) return lines;
    // Each cut takes at least its break character, so the loop ends.
    text = wrapped->rest;
  }
}

}  // namespace shell
