// Short forms of the shell's layout routines that the drill uses over and over.
#include "joiner/joiner_drill.h"

namespace joiner {

void JoinerDrill::print_centred_on(int row, const std::string& text) {
  line_text = text;
  text_row = row;
  print_centred();
}

void JoinerDrill::clear_from(int row) {
  clear_row = row;
  clear_below();
}

void JoinerDrill::print_at(int row, int col, std::string_view text, bool line_end) {
  con_.locate(row, col);
  con_.print_text(text, line_end);
}

}  // namespace joiner
