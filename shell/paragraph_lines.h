// How many screen rows a paragraph takes when print_paragraph breaks it: at the rightmost
// break character within the width, a remainder shorter than the width left whole.
#pragma once

#include <optional>
#include <string_view>

namespace shell {

// Nothing when some word is wider than the width (the screen then says "WORD TOO LONG").
std::optional<int> paragraph_line_count(std::string_view text, int width,
                                        std::string_view break_characters);

}  // namespace shell
