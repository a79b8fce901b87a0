/*
 * Writes messages straight to cerr, which is unbuffered, so none waits for a flush.
 */
#include "runtime/core/messages.h"

#include <iostream>

namespace rt {

void tell(std::string_view program_name, std::string_view text) {
  std::cerr << program_name << ": " << text << '\n';
}

void tell_lines(std::string_view lines) {
  // back() below needs at least one character.
  if (lines.empty()) return;
  std::cerr << lines;
  if (lines.back() != '\n') std::cerr << '\n';
}

}  // namespace rt
