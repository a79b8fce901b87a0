// The drill itself: the instructions question, the names, then one sentence after another
// (linking verb, subject, predicate complement), practice first, until ten are scored.
#include <algorithm>
#include <string>

#include "joiner/bank_check.h"
#include "joiner/joiner_drill.h"
#include "runtime/core/lesson_shape.h"
#include "runtime/core/screen.h"

namespace joiner {
namespace {

// Scoring is counted from its start as well as at each scored sentence's end.
constexpr int kScoredSentencesDone = rt::kScoredSentences + 1;
constexpr int kPromptRow = 16;
constexpr int kMessageRow = 18;
constexpr int kPlacementRow = 21;
constexpr int kVerbLength = 20;  // a few letters more than the longest linking verb
// The subject's and the complement's field: the longest either may be in a bank.
constexpr int kWordLength =
    static_cast<int>(std::max(kSubjectMostCharacters, kComplementMostCharacters));
static_assert(kVerbLength >= static_cast<int>(kLinkingVerbMostCharacters));

constexpr std::string_view kInstructionsQuestion = "Do you want instructions (Y/N)? ";
constexpr std::string_view kFirstNameQuestion = "What is your first name? ";
constexpr std::string_view kLastNameQuestion = "And your last name? ";

}  // namespace

void JoinerDrill::exercise() {
  opening();
  order_position_ = 1;
  for (;;) {
    clear_below(8);
    if (score().scored_sentences == kScoredSentencesDone) {
      score_report(score(), pupil_names().first);
      return;
    }
    const SentenceRecord& sentence = current_record();
    draw_centred_frame(show_sentence(sentence.sentence).line);
    draw_diagram_form(sentence);
    ask_linking_verb(sentence);
    ask_subject(sentence);
    ask_complement(sentence);
    finish_sentence();
    clear_below(6);
  }
}

void JoinerDrill::opening() {
  print_at(10, 2, kInstructionsQuestion);
  con_.read_aloud().question(kInstructionsQuestion);
  const bool instructions = shell::is_yes(read_answer(shell::kYesOrNo));
  clear_below(10);
  if (instructions) {
    show_instructions();
    clear_below(6);
    con_.read_aloud().clear();
  }
  con_.locate(10, 2);
  con_.read_aloud().question(kFirstNameQuestion);
  std::string first_name = con_.read_line(kFirstNameQuestion);
  con_.locate(12, 2);
  con_.read_aloud().question(kLastNameQuestion);
  set_pupil_names({std::move(first_name), con_.read_line(kLastNameQuestion)});
}

// The prompt on its row and the pupil's answer after it. While practising, the label is
// drawn first: the step before may have cleared it.
std::string JoinerDrill::ask(const std::string& prompt, int max_length) {
  print_at(kPromptRow, 1, prompt);
  con_.read_aloud().question(prompt);
  save_cursor();
  if (!scoring()) show_practice_label();
  restore_cursor();
  return read_answer({.keys = answer_keys_, .max_length = max_length});
}

void JoinerDrill::ask_linking_verb(const SentenceRecord& sentence) {
  const std::string answer = ask("The verb is: ", kVerbLength);
  count_answer();
  note_answer(current_number(), "verb", rt::AnswerKind::FillIn, answer, sentence.linking_verb);
  if (answer == sentence.linking_verb) {
    praise();
  } else {
    note_wrong_answer(current_number(), answer, sentence.linking_verb);
    show_correction("The verb is ", sentence.linking_verb, rt::kMagenta);
    clear_below(kPlacementRow);
  }
  place_line("Place the verb on the red line.");
  place_word(DiagramWord::LinkingVerb, sentence);
  prompt_banner();
  clear_below(kPromptRow);
}

void JoinerDrill::ask_subject(const SentenceRecord& sentence) {
  const std::string answer = ask("The subject is: ", kWordLength);
  note_answer(current_number(), "subject", rt::AnswerKind::FillIn, answer, sentence.subject);
  if (answer == sentence.subject) {
    praise();
  } else {
    note_wrong_answer(current_number(), answer, sentence.subject);
    show_correction("The subject is ", sentence.subject, rt::kWhite);
  }
  clear_below(kPlacementRow);
  place_line("Place the subject on the white line.");
  place_word(DiagramWord::Subject, sentence);
  count_answer();
  prompt_banner();
  clear_below(kPromptRow);
}

void JoinerDrill::ask_complement(const SentenceRecord& sentence) {
  const std::string kind(kind_name(sentence.complement_kind));
  const std::string answer = ask("The predicate " + kind + " is: ", kWordLength);
  note_answer(current_number(), "complement", rt::AnswerKind::FillIn, answer, sentence.complement);
  if (answer == sentence.complement) {
    praise();
  } else {
    note_wrong_answer(current_number(), answer, sentence.complement);
    show_correction("The predicate " + kind + " is ", sentence.complement, rt::kWhite);
  }
  count_answer();
  const std::string line =
      sentence.complement_kind == ComplementKind::PredicateAdjective ? "blue line." : "last line.";
  place_line("The " + kind + " goes on the " + line);
  place_word(DiagramWord::Complement, sentence);
  clear_below(22);
}

// A wrong answer: the sentence that names the right word on the message row, the word
// boxed in the colour of its line on the form, for a pause.
void JoinerDrill::show_correction(const std::string& lead, std::string_view word, int box_colour) {
  const std::string correction = lead + std::string(word) + ".";
  const shell::CentredLine line = print_centred(kMessageRow, correction);
  con_.read_aloud().question(correction);
  draw_answer_box(kMessageRow, line.col + static_cast<int>(lead.size()),
                  static_cast<int>(word.size()), box_colour);
  pause();
}

// Where the word answered goes on the form, under the question or the correction.
void JoinerDrill::place_line(std::string_view text) {
  print_centred(kPlacementRow, text);
  con_.read_aloud().more(text);
}

// The next sentence is chosen here; practice ends by the pupil's "no" or at the limit.
void JoinerDrill::finish_sentence() {
  ++order_position_;
  if (order_position_ > rt::kMostPracticeSentences) start_scoring();
  if (scoring()) {
    count_scored_sentence();
    prompt_banner();
    return;
  }
  if (!shell::is_yes(ask_another_example())) {
    start_scoring();
    count_scored_sentence();
  }
}

}  // namespace joiner
