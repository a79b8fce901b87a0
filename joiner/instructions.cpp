// The five instruction pages under the framed title: what linking verbs and predicate
// complements are, further linking verbs, and how the drill goes.
#include "joiner/joiner_drill.h"

namespace joiner {
namespace {

constexpr int kParagraphLeft = 5;
constexpr int kNarrowWidth = 33;  // pages 1 and 2
constexpr int kWideWidth = 34;    // pages 3 to 5

}  // namespace

void JoinerDrill::print_instruction(int number, int width) {
  para_text = std::string(instruction_paragraph(number));
  para_width = width;
  para_left = kParagraphLeft;
  single_spaced = 1;
  print_paragraph();
}

void JoinerDrill::print_linking_verb_list() {
  constexpr int kColumns[] = {4, 17, 31};
  for (int cell = 1; cell <= kOtherLinkingVerbCount; cell += 3) {
    for (int i = 0; i < 3; ++i) {
      print_at(text_row, kColumns[i], other_linking_verb(cell + i), true);
    }
    text_row += 2;
  }
}

void JoinerDrill::show_instructions() {
  print_centred_on(8, "I N S T R U C T I O N S");
  draw_centred_frame();

  // Page 1: each paragraph stands alone for a pause before the next one follows.
  text_row = 12;
  for (int number : {1, 2}) {
    print_instruction(number, kNarrowWidth);
    pause();
    text_row += 3;
  }
  prompt_banner();

  clear_from(11);
  text_row = 12;
  for (int number : {3, 4}) {
    print_instruction(number, kNarrowWidth);
    text_row += 3;
    pause();
  }
  prompt_banner();
  clear_from(11);

  // Page 3 has no pause: the list follows its paragraph at once.
  text_row = 11;
  print_instruction(5, kWideWidth);
  con_.draw_line(20, 98, 280, 99, rt::kMagenta, rt::LineKind::FilledBox);
  text_row += 3;
  print_linking_verb_list();
  prompt_banner();

  clear_from(11);
  text_row = 11;
  for (int number : {6, 7, 8}) {
    print_instruction(number, kWideWidth);
    text_row += 2;
    pause();
  }
  prompt_banner();
  clear_from(10);

  text_row = 12;
  for (int number : {9, 10}) {
    print_instruction(number, kWideWidth);
    text_row += 3;
    pause();
  }
  prompt_banner();
  clear_from(9);
}

}  // namespace joiner
