// The one line-wrap rule of the lesson screens, and how many rows a paragraph takes by it:
// a text shorter than the width is its own last line; a longer one breaks after the
// rightmost break character among its first `width` characters.
#pragma once

#include <optional>
#include <string_view>

namespace shell {

// The first line of a text wrapped by the rule, and the rest for the lines below it.
struct WrappedLine {
  std::string_view line;
  std::string_view rest;
  bool last = false;  // the text was shorter than the width: no line follows
};

// Nothing when none of the first `width` characters is a break character (a word too long).
std::optional<WrappedLine> first_wrapped_line(std::string_view text, int width,
                                              std::string_view break_characters);

// Nothing when some word is wider than the width (the screen then says "WORD TOO LONG").
std::optional<int> paragraph_line_count(std::string_view text, int width,
                                        std::string_view break_characters);

}  // namespace shell
