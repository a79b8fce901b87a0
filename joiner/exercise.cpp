// The drill itself: the instructions question, the names, then one sentence after another
// (linking verb, subject, predicate complement), practice first, until ten are scored.
#include "joiner/joiner_drill.h"

namespace joiner {
namespace {

constexpr int kScoring = 5;
constexpr int kPracticeLimit = 3;
constexpr int kScoredSentencesDone = 11;  // scored_count after the tenth scored sentence
constexpr int kPromptRow = 16;
constexpr int kMessageRow = 18;
constexpr int kPlacementRow = 21;

bool is_yes(const std::string& answer) { return answer == "y" || answer == "Y"; }

}  // namespace

void JoinerDrill::exercise() {
  opening();
  order_position_ = 1;
  for (;;) {
    clear_from(8);
    if (scored_count == kScoredSentencesDone) score_report();
    if (score_mode != kScoring) show_practice_label();
    allowed_keys = std::string(kAnswerKeys);
    max_length = 20;
    show_sentence(current_record().sentence);
    draw_centred_frame();
    draw_diagram_form(current_record());
    ask_linking_verb();
    ask_subject();
    ask_complement();
    finish_sentence();
    clear_from(6);
  }
}

void JoinerDrill::opening() {
  print_at(10, 2, "Do you want instructions (Y/N)? ", false);
  allowed_keys = "YyNn";
  max_length = 1;
  read_answer();
  clear_from(10);
  if (is_yes(answer_text)) {
    show_instructions();
    clear_from(6);
  }
  con_.locate(10, 2);
  first_name = con_.read_line("What is your first name? ");
  con_.locate(12, 2);
  last_name = con_.read_line("And your last name? ");
}

void JoinerDrill::ask_linking_verb() {
  const SentenceRecord& sentence = current_record();
  print_at(kPromptRow, 1, "The verb is: ", false);
  save_cursor();
  read_answer();
  if (score_mode == kScoring) ++answer_count;
  if (answer_text == sentence.linking_verb) {
    praise();
  } else {
    show_correction("The verb is ", sentence.linking_verb, rt::kMagenta);
    clear_from(kPlacementRow);
  }
  print_centred_on(kPlacementRow, "Place the verb on the red line.");
  place_word(DiagramWord::LinkingVerb, sentence);
  prompt_banner();
  clear_from(kPromptRow);
}

void JoinerDrill::ask_subject() {
  const SentenceRecord& sentence = current_record();
  print_at(kPromptRow, 1, "The subject is: ", false);
  save_cursor();
  if (score_mode != kScoring) show_practice_label();
  max_length = 10;
  restore_cursor();
  read_answer();
  if (answer_text == sentence.subject) {
    praise();
  } else {
    show_correction("The subject is ", sentence.subject, rt::kWhite);
  }
  clear_from(kPlacementRow);
  print_centred_on(kPlacementRow, "Place the subject on the white line.");
  place_word(DiagramWord::Subject, sentence);
  if (score_mode == kScoring) ++answer_count;
  prompt_banner();
  clear_from(kPromptRow);
}

void JoinerDrill::ask_complement() {
  const SentenceRecord& sentence = current_record();
  const std::string kind(kind_name(sentence.complement_kind));
  print_at(kPromptRow, 1, "The predicate " + kind + " is: ", false);
  save_cursor();
  if (score_mode != kScoring) show_practice_label();
  restore_cursor();
  max_length = 10;
  read_answer();
  if (answer_text == sentence.complement) {
    praise();
  } else {
    show_correction("The predicate " + kind + " is ", sentence.complement, rt::kWhite);
  }
  if (score_mode == kScoring) ++answer_count;
  const std::string line =
      sentence.complement_kind == ComplementKind::PredicateAdjective ? "blue line." : "last line.";
  print_centred_on(kPlacementRow, "The " + kind + " goes on the " + line);
  place_word(DiagramWord::Complement, sentence);
  clear_from(22);
}

// A wrong answer: the sentence that names the right word on the message row, the word
// boxed in the colour of its line on the form, for a pause.
void JoinerDrill::show_correction(const std::string& lead, std::string_view word, int box_colour) {
  print_centred_on(kMessageRow, lead + std::string(word) + ".");
  draw_answer_box(kMessageRow, text_col + static_cast<int>(lead.size()),
                  static_cast<int>(word.size()), box_colour);
  pause();
}

// The next sentence is chosen here; practice ends by the pupil's "no" or at the limit.
void JoinerDrill::finish_sentence() {
  ++order_position_;
  if (order_position_ > kPracticeLimit) score_mode = kScoring;
  if (score_mode == kScoring) {
    ++scored_count;
    prompt_banner();
    return;
  }
  allowed_keys = "YyNn";
  max_length = 1;
  ask_another_example();
  restore_cursor();
  read_answer();
  if (!is_yes(answer_text)) {
    score_mode = kScoring;
    ++scored_count;
  }
}

}  // namespace joiner
