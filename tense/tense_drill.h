// The tense drill: the pupil types the verb of each sentence, then picks its tense from
// a numbered list of six. One TenseDrill holds all the state of one run of the program.
#pragma once

#include <array>
#include <string>

#include "runtime/core/console.h"
#include "shell/lesson.h"

namespace tense {

constexpr int kBankSize = 24;
constexpr int kTenseCount = 6;
constexpr int kMaxPracticePosition = 3;  // sentences 1 to 3 of the order may be practice
constexpr int kScoredSentences = 10;

// A table numbered from 1, like the records and tenses it holds; slot 0 stays unused.
template <typename T, int Count>
using Numbered = std::array<T, Count + 1>;

struct SentenceRecord {
  std::string sentence;
  std::string verb;      // the whole verb, helping verbs included, lower case
  int tense_number = 0;  // 1 present ... 6 future perfect
};

struct WorkedExample {
  std::string sentence;
  int column = 0;  // where the instruction page prints it
};

class TenseDrill : public shell::Lesson {
 public:
  explicit TenseDrill(rt::Console& console);

  // Start-up, then the exercise. Leaves only by rt::ProgramExit from the console.
  [[noreturn]] void run();

  // Screen, seed, order, tables and title picture: everything before the opening.
  void start_up();
  // The instructions question, the names and every sentence, ending in the score report.
  [[noreturn]] void exercise();
  // Prints the explanation of the tense of record current_sentence from row 16.
  void explain_tense();
  // The opening page, six worked-example pages and the closing page.
  void show_instructions();

  const SentenceRecord& current_record() const { return bank[current_sentence]; }

  int bank_size = 0;
  Numbered<SentenceRecord, kBankSize> bank{};
  Numbered<int, kBankSize> sentence_order{};  // position -> record number
  Numbered<int, kBankSize> taken{};           // record already placed in the order
  Numbered<std::string, kTenseCount> tense_names{};
  Numbered<std::string, kTenseCount> tense_headings{};
  Numbered<WorkedExample, kTenseCount> worked_examples{};
  Numbered<std::string, kTenseCount> example_notes{};
  std::string open_quote;
  std::string close_quote;
  std::string typed_verb;
  int tense_choice = 0;
  std::string explanation;

 protected:
  const std::string& current_sentence_text() const override;

 private:
  void set_up_screen();
  void shuffle();
  void fill_tables();

  void opening();
  void run_sentence();
  void verb_step(int last_sentence_row);
  void tense_step();
  void move_to(int position);

  void compose_explanation();

  void instructions_opening_page();
  void worked_example_page(int tense_number);
  void instructions_closing_page();

  // Sets the paragraph inputs and prints it; leaves what print_paragraph leaves.
  void paragraph(const std::string& text, int row, int left, int width, int spacing);
  // Prints text at (row, col) without a line end.
  void print_at(int row, int col, const std::string& text);
};

}  // namespace tense
