// The linking-verb drill: for each sentence the pupil types the linking verb, the
// subject and the predicate complement, and each word is put on a sentence-diagram form.
// One JoinerDrill holds the whole state of one run; a replay builds a new one.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "joiner/sentence_bank.h"
#include "runtime/core/console.h"
#include "shell/lesson.h"

namespace joiner {

// The keys every answer of a sentence is typed with: lower case, the capitals the bank
// needs, and the hyphen of "germ-free". A teacher's bank adds the letters its answers need.
inline constexpr std::string_view kAnswerKeys = "abcdefghijklmnopqrstuvwxyzTMESJCDKWOA-";

enum class DiagramWord { Subject, LinkingVerb, Complement };

class JoinerDrill : public shell::Lesson {
 public:
  explicit JoinerDrill(rt::Console& console, SentenceBank bank = kSentenceBank);

  // The whole run: start-up, then the exercise; returns when the lesson ends for the menu,
  // else leaves by rt::ProgramExit.
  void run();
  void start_up();
  void exercise();  // returns after the score report
  void show_instructions();

  // The sentence frame and the diagram form of a record.
  void draw_centred_frame(const shell::CentredLine& line);
  void draw_diagram_form(const SentenceRecord& record);
  void place_word(DiagramWord word, const SentenceRecord& record);
  void draw_answer_box(int row, int col, int length, int colour);

  // The bank numbered from 1, and the order of start-up: position (from 1) -> record.
  SentenceBank bank() const { return bank_; }
  const SentenceRecord& record(int number) const { return shell::numbered(bank_, number); }
  int sentence_order_at(int position) const { return shell::numbered(sentence_order_, position); }

 private:
  // Opening and the steps of one sentence.
  void opening();
  std::string ask(const std::string& prompt, int max_length);
  void ask_linking_verb(const SentenceRecord& sentence);
  void ask_subject(const SentenceRecord& sentence);
  void ask_complement(const SentenceRecord& sentence);
  void finish_sentence();
  void show_correction(const std::string& lead, std::string_view word, int box_colour);
  void place_line(std::string_view text);

  // Instruction pages; each returns the row its text ended on.
  int print_instruction(int number, int row, int width);
  int print_linking_verb_list(int row);

  int current_number() const { return sentence_order_at(order_position_); }
  const SentenceRecord& current_record() const { return record(current_number()); }

  SentenceBank bank_;
  std::string answer_keys_;  // kAnswerKeys and what the bank's answers need besides
  std::vector<int> sentence_order_;
  int order_position_ = 0;  // the place in the sentence order, from 1
};

}  // namespace joiner
