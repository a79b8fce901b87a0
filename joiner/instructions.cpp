// The five instruction pages under the framed title: what linking verbs and predicate
// complements are, further linking verbs, and how the drill goes.
#include <initializer_list>

#include "joiner/joiner_drill.h"
#include "runtime/core/screen.h"

namespace joiner {
namespace {

constexpr int kParagraphLeft = 5;
constexpr int kNarrowWidth = 33;  // pages 1 and 2
constexpr int kWideWidth = 34;    // pages 3 to 5

}  // namespace

int JoinerDrill::print_instruction(int number, int row, int width) {
  con_.read_aloud().more(instruction_paragraph(number));
  return print_paragraph({.text = instruction_paragraph(number),
                          .row = row,
                          .left = kParagraphLeft,
                          .width = width,
                          .spacing = shell::Spacing::Single})
      .row;
}

int JoinerDrill::print_linking_verb_list(int row) {
  constexpr int kColumns[] = {4, 17, 31};
  std::string said;
  for (int cell = 1; cell <= kOtherLinkingVerbCount; cell += 3) {
    for (int i = 0; i < 3; ++i) {
      print_at(row, kColumns[i], other_linking_verb(cell + i), shell::LineEnd::Ended);
      const std::string_view verb = other_linking_verb(cell + i);
      if (!verb.empty()) said += std::string(said.empty() ? "" : ", ") + std::string(verb);
    }
    row += 2;
  }
  con_.read_aloud().more(said + ".");
  return row;
}

void JoinerDrill::show_instructions() {
  constexpr std::string_view kHeading = "I N S T R U C T I O N S";
  draw_centred_frame(print_centred(8, kHeading));
  con_.read_aloud().sentence(kHeading);
  // Each page under the heading is read on its own.
  const auto next_page = [this](int row) {
    clear_below(row);
    con_.read_aloud().clear_asked();
  };

  // Page 1: each paragraph stands alone for a pause before the next one follows.
  int row = 12;
  for (int number : {1, 2}) {
    row = print_instruction(number, row, kNarrowWidth);
    pause();
    row += 3;
  }
  prompt_banner();

  next_page(11);
  row = 12;
  for (int number : {3, 4}) {
    row = print_instruction(number, row, kNarrowWidth) + 3;
    pause();
  }
  prompt_banner();
  next_page(11);

  // Page 3 has no pause: the list follows its paragraph at once.
  row = print_instruction(5, 11, kWideWidth);
  con_.draw_line(20, 98, 280, 99, rt::kMagenta, rt::LineKind::FilledBox);
  print_linking_verb_list(row + 3);
  prompt_banner();

  next_page(11);
  row = 11;
  for (int number : {6, 7, 8}) {
    row = print_instruction(number, row, kWideWidth) + 2;
    pause();
  }
  prompt_banner();
  next_page(10);

  row = 12;
  for (int number : {9, 10}) {
    row = print_instruction(number, row, kWideWidth) + 3;
    pause();
  }
  prompt_banner();
  next_page(9);
}

}  // namespace joiner
