#include "shell/paragraph_lines.h"

#include <cstddef>

namespace shell {

std::optional<int> paragraph_line_count(std::string_view text, int width,
                                        std::string_view break_characters) {
  const auto columns = static_cast<std::size_t>(width);
  int lines = 1;
  while (text.size() >= columns) {
    const std::size_t position = text.substr(0, columns).find_last_of(break_characters);
    if (position == std::string_view::npos) return std::nullopt;
    text.remove_prefix(position + 1);
    ++lines;
  }
  return lines;
}

}  // namespace shell
