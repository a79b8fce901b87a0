// The exercise: the instructions question, the names, one to three practice sentences
// and ten scored ones, each with a verb step and a tense step, then the score report.
#include <string>

#include "tense/tense_drill.h"

namespace tense {

namespace {
constexpr int kFirstWorkRow = 6;
constexpr int kQuestionRow = 10;
}  // namespace

void TenseDrill::print_at(int row, int col, const std::string& text) {
  con_.locate(row, col);
  con_.print_text(text, false);
}

void TenseDrill::paragraph(const std::string& text, int row, int left, int width, int spacing) {
  para_text = text;
  text_row = row;
  para_left = left;
  para_width = width;
  single_spaced = spacing;
  print_paragraph();
}

void TenseDrill::exercise() {
  opening();
  for (;;) {
    run_sentence();
    if (order_position_ < kMaxPracticePosition) {
      ask_another_example();
      if (answer_text == "y" || answer_text == "Y") {
        move_to(order_position_ + 1);
        clear_row = 10;
        clear_below();
      } else {
        // Scoring begins; this first scored sentence's tense answer is counted ahead.
        score_mode = 5;
        ++answer_count;
        ++scored_count;
        move_to(kMaxPracticePosition);
      }
    } else {
      if (scored_count == kScoredSentences) score_report();
      move_to(order_position_ + 1);
      score_mode = 5;
      prompt_banner();
      ++answer_count;
      ++scored_count;
    }
  }
}

void TenseDrill::move_to(int position) { order_position_ = position; }

void TenseDrill::opening() {
  for (int row = kFirstWorkRow; row <= kQuestionRow; ++row) {
    con_.locate(row, 1);
    con_.print_text(shell::kBlankLine, true);
  }
  print_at(kQuestionRow, 2, "Do you want instructions (Y/N)? ");
  allowed_keys = "YyNn";
  max_length = 1;
  read_answer();
  if (answer_text == "y" || answer_text == "Y") show_instructions();

  con_.locate(kQuestionRow, 1);
  con_.print_text(shell::kBlankLine, true);
  print_at(kQuestionRow, 2, "What is your first name? ");
  allowed_keys = "";
  max_length = 14;
  read_answer();
  first_name = answer_text;
  print_at(14, 2, "And your last name? ");
  read_answer();
  last_name = answer_text;

  move_to(1);
  con_.draw_line(0, 50, 319, 199, 0, rt::LineKind::FilledBox);
}

void TenseDrill::run_sentence() {
  clear_row = kFirstWorkRow;
  clear_below();
  if (score_mode != 5) show_practice_label();
  show_sentence(current_record().sentence);
  const int last_sentence_row = text_row;
  bar_y = 8 * last_sentence_row + 24;
  draw_bar();
  verb_step(last_sentence_row);
  tense_step();
}

void TenseDrill::verb_step(int last_sentence_row) {
  print_at(last_sentence_row + 6, 1, "The verb is:  ");
  allowed_keys = "";
  max_length = 20;
  read_answer();
  if (score_mode == 5) ++answer_count;

  const std::string verb(current_record().verb);
  if (answer_text == verb) {
    praise();
  } else {
    line_text = "The verb is " + verb + ".";
    text_row = last_sentence_row + 9;
    print_centred();
    boxed_text = verb + ".";
    text_col = text_col + text_len - static_cast<int>(boxed_text.size());
    text_row = last_sentence_row + 9;
    draw_word_box();
  }
  prompt_banner();
  clear_row = 12;
  clear_below();
}

void TenseDrill::tense_step() {
  const SentenceRecord& record = current_record();
  con_.locate(12, 1);
  con_.print_text(std::string(record.verb) + " is in the --", true);
  for (int k = 1; k <= kTenseCount; ++k) {
    paragraph(shell::number_text(k) + "." + std::string(tense_name(tense_numbered(k))), 13 + k, 13,
              36, single_spaced);
  }

  print_at(21, 1, "Your choice (1-6)?  ");
  allowed_keys = "123456";
  max_length = 1;
  read_answer();
  const Tense choice = tense_numbered(answer_text.at(0) - '0');

  clear_row = 14;
  clear_below();
  line_text = shell::number_text(number_of(choice)) + ". " + tense_heading(choice);
  text_row = 14;
  print_centred();
  if (choice == record.tense) {
    praise();
  } else {
    explain_tense(record);
  }
}

}  // namespace tense
