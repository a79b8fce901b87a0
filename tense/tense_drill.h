// The tense drill: the pupil types the verb of each sentence, then picks its tense from
// a numbered list of six. One TenseDrill holds all the state of one run of the program.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/console.h"
#include "shell/lesson.h"
#include "tense/sentence_bank.h"

namespace tense {

// The explanation of the tense of a record: it names the helping verb and the tense that
// follows from it, whatever the pupil chose.
std::string compose_explanation(const SentenceRecord& record);

class TenseDrill : public shell::Lesson {
 public:
  explicit TenseDrill(rt::Console& console, SentenceBank bank = kSentenceBank);

  // Start-up, then the exercise. Returns when the lesson ends for the menu; else leaves by
  // rt::ProgramExit from the console.
  void run();

  // Screen, seed, order and title picture: everything before the opening.
  void start_up();
  // The instructions question, the names and every sentence, ending in the score report.
  void exercise();  // returns after the score report
  // Prints the explanation of the tense of the record from row 16.
  void explain_tense(const SentenceRecord& record);
  // The opening page, six worked-example pages and the closing page.
  void show_instructions();

  // The bank numbered from 1, and the order of start-up: position (from 1) -> record.
  SentenceBank bank() const { return bank_; }
  const SentenceRecord& record(int number) const { return shell::numbered(bank_, number); }
  std::span<const int> sentence_order() const { return sentence_order_; }
  int sentence_order_at(int position) const { return shell::numbered(sentence_order_, position); }

 private:
  void set_up_screen();

  void opening();
  void run_sentence();
  void verb_step(int last_sentence_row);
  void tense_step();
  int current_number() const { return sentence_order_at(order_position_); }
  const SentenceRecord& current_record() const { return record(current_number()); }

  void instructions_opening_page();
  void worked_example_page(Tense tense);
  void instructions_closing_page();

  SentenceBank bank_;
  std::string verb_keys_;  // the default keys and what the bank's verbs need besides
  std::vector<int> sentence_order_;
  int order_position_ = 0;  // the place in the sentence order, from 1
};

}  // namespace tense
