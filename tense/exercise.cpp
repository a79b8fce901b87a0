// The exercise: the instructions question, the names, one to three practice sentences
// and ten scored ones, each with a verb step and a tense step, then the score report.
#include <string>

#include "runtime/core/lesson_shape.h"
#include "runtime/core/screen.h"
#include "shell/default_key_set.h"
#include "tense/bank_check.h"
#include "tense/tense_drill.h"

namespace tense {

namespace {

constexpr int kFirstWorkRow = 6;
constexpr int kQuestionRow = 10;
constexpr int kLastNameRow = 14;
// Both distances count from the sentence's last row, because a sentence may wrap: one that ends on
// row 8 has its verb question on row 14 and its correction on row 17.
constexpr int kVerbRowsBelowSentence = 6;
constexpr int kCorrectionRowsBelowSentence = 9;
constexpr int kTenseListRow = 12;
constexpr int kChoiceRow = 21;
constexpr int kChosenRow = 14;

constexpr std::string_view kInstructionsQuestion = "Do you want instructions (Y/N)? ";
constexpr std::string_view kFirstNameQuestion = "What is your first name? ";
constexpr std::string_view kLastNameQuestion = "And your last name? ";
constexpr std::string_view kVerbQuestion = "The verb is:  ";
constexpr std::string_view kTenseQuestion = "What is the tense?";  // said, not shown

constexpr int kNameMostCharacters = 14;
// The verb's field holds the longest verb a bank may have, and a few letters more.
constexpr shell::AnswerField kVerb{.max_length = 20};
// A field shorter than the 17 characters a bank's verb may have would keep the pupil from typing
// such a verb in full.
static_assert(kVerb.max_length >= static_cast<int>(kVerbMostCharacters));
constexpr shell::AnswerField kTenseNumber{.keys = "123456", .max_length = 1};

}  // namespace

// Each pass runs one sentence, then sets up the next. A scored sentence is counted before it is
// run: the tenth brings scored_sentences to ten first, so the test after it ends the lesson. After
// three practice sentences, places 4 to 13 of the order are scored; if practice stops sooner,
// places 3 to 12. The order must therefore hold at least 13 records.
void TenseDrill::exercise() {
  opening();
  for (;;) {
    run_sentence();
    // Sentences 1 to kMostPracticeSentences of the order may be practice.
    if (order_position_ < rt::kMostPracticeSentences) {
      if (shell::is_yes(ask_another_example())) {
        ++order_position_;
        clear_below(10);
      } else {
        // Scoring begins; this first scored sentence's tense answer is counted ahead.
        start_scoring();
        count_answer();
        count_scored_sentence();
        // Scoring starts at the same place however early practice stops: after a single practice
        // sentence the next is place 3, and place 2 is passed over.
        order_position_ = rt::kMostPracticeSentences;
      }
    } else {
      if (score().scored_sentences == rt::kScoredSentences) {
        score_report(score(), pupil_names().first);
        return;
      }
      ++order_position_;
      start_scoring();
      prompt_banner();
      count_answer();
      count_scored_sentence();
    }
  }
}

void TenseDrill::opening() {
  for (int row = kFirstWorkRow; row <= kQuestionRow; ++row) {
    print_at(row, 1, shell::kBlankLine, shell::LineEnd::Ended);
  }
  print_at(kQuestionRow, 2, kInstructionsQuestion);
  con_.read_aloud().question(kInstructionsQuestion);
  if (shell::is_yes(read_answer(shell::kYesOrNo))) show_instructions();

  print_at(kQuestionRow, 1, shell::kBlankLine, shell::LineEnd::Ended);
  const shell::AnswerField name{.keys = shell::name_keys(), .max_length = kNameMostCharacters};
  print_at(kQuestionRow, 2, kFirstNameQuestion);
  con_.read_aloud().question(kFirstNameQuestion);
  std::string first_name = read_answer(name);
  print_at(kLastNameRow, 2, kLastNameQuestion);
  con_.read_aloud().question(kLastNameQuestion);
  set_pupil_names({std::move(first_name), read_answer(name)});

  // Places count from 1, so the member's initial 0 must be replaced before the first sentence is
  // looked up.
  order_position_ = 1;
  // Text rows are 8 pixels high, so this blackens the screen from just inside row 7 down and
  // leaves the top 50 pixel rows as they are.
  con_.draw_line(0, 50, rt::kScreenWidth - 1, rt::kScreenHeight - 1, rt::kBlack,
                 rt::LineKind::FilledBox);
}

void TenseDrill::run_sentence() {
  clear_below(kFirstWorkRow);
  if (!scoring()) show_practice_label();
  const int last_sentence_row = show_sentence(current_record().sentence).last_row;
  // For a sentence ending on row 8 this gives 88, the top pixel row of text row 12, two rows above
  // the verb question.
  draw_bar(rt::kCellSize * last_sentence_row + 24);
  verb_step(last_sentence_row);
  tense_step();
}

void TenseDrill::verb_step(int last_sentence_row) {
  print_at(last_sentence_row + kVerbRowsBelowSentence, 1, kVerbQuestion);
  con_.read_aloud().question(kVerbQuestion);
  const std::string typed_verb = read_answer({.keys = verb_keys_, .max_length = kVerb.max_length});
  // The tense answer was counted ahead in exercise(), so a scored sentence adds two answers in
  // all.
  count_answer();

  const std::string verb(current_record().verb);
  note_answer(current_number(), "verb", rt::AnswerKind::FillIn, typed_verb, verb);
  if (typed_verb == verb) {
    praise();
  } else {
    note_wrong_answer(current_number(), typed_verb, verb);
    const std::string correction = "The verb is " + verb + ".";
    const shell::CentredLine line =
        print_centred(last_sentence_row + kCorrectionRowsBelowSentence, correction);
    con_.read_aloud().question(correction);
    const std::string boxed = verb + ".";
    // The box starts at the verb, found by counting back from the line's end. "The verb is had
    // taken." has 22 characters and "had taken." has 10, so a line starting in column 10 gets its
    // box at column 22.
    draw_word_box(line.row, line.col + line.length - static_cast<int>(boxed.size()), boxed);
  }
  prompt_banner();
  clear_below(kTenseListRow);
}

void TenseDrill::tense_step() {
  const SentenceRecord& record = current_record();
  print_at(kTenseListRow, 1, std::string(record.verb) + " is in the --", shell::LineEnd::Ended);
  con_.read_aloud().question(kTenseQuestion);
  for (int k = 1; k <= kTenseCount; ++k) {
    const std::string entry =
        shell::number_text(k) + "." + std::string(tense_name(tense_numbered(k)));
    print_paragraph({.text = entry, .row = 13 + k, .left = 13, .width = 36});
    con_.read_aloud().more(entry);
  }

  print_at(kChoiceRow, 1, "Your choice (1-6)?  ");
  const std::string typed_number = read_answer(kTenseNumber);
  // '4' - '0' is 4, the present perfect. tense_numbered casts without a range check, so this
  // relies on the field's keys being 1 to 6; at(0) throws if the answer is empty.
  const Tense choice = tense_numbered(typed_number.at(0) - '0');
  note_answer(current_number(), "tense", rt::AnswerKind::Choice, typed_number,
              std::to_string(number_of(record.tense)));

  clear_below(kChosenRow);
  const std::string chosen = shell::number_text(number_of(choice)) + ". " + tense_heading(choice);
  print_centred(kChosenRow, chosen);
  con_.read_aloud().question(chosen);
  if (choice == record.tense) {
    praise();
  } else {
    // substr(1) drops the blank that each tense name begins with.
    note_wrong_answer(current_number(), tense_name(choice).substr(1),
                      tense_name(record.tense).substr(1));
    explain_tense(record);
  }
}

}  // namespace tense
