// Start-up of the drill: the screen, the seed from the clock, the shuffled order, the
// tables and the title picture; then the exercise takes over.
#include <stdexcept>

#include "joiner/joiner_drill.h"
#include "shell/settings.h"

namespace joiner {

JoinerDrill::JoinerDrill(rt::Console& console) : shell::Lesson(console, shell::joiner_settings()) {}

void JoinerDrill::run() {
  start_up();
  exercise();
}

void JoinerDrill::start_up() {
  con_.set_screen();
  con_.clear_screen();
  con_.show_cursor();
  con_.reseed(con_.timer_seconds());
  shuffle();
  fill_sentence_bank();
  fill_instruction_tables();
  blank = " ";
  blank_line = std::string(40, ' ');
  show_title_picture();
}

// Rejection sampling: every position gets a record drawn uniformly from those not yet
// placed, so every order is equally likely. One record is always free, so it ends.
void JoinerDrill::shuffle() {
  for (int& order_entry : sentence_order_) {
    int drawn = 0;
    do {
      drawn = static_cast<int>(con_.random_unit() * kSentenceCount) + 1;
    } while (taken_[drawn - 1] == 1);
    taken_[drawn - 1] = 1;
    order_entry = drawn;
  }
}

const SentenceRecord& JoinerDrill::record(int number) const {
  if (number < 1 || number > kSentenceCount) throw std::out_of_range("no such sentence record");
  return sentence_bank_[number - 1];
}

int JoinerDrill::sentence_order_at(int position) const {
  if (position < 1 || position > kSentenceCount) throw std::out_of_range("no such position");
  return sentence_order_[position - 1];
}

const std::string& JoinerDrill::kind_name(int kind) const {
  if (kind < 1 || kind > 2) throw std::out_of_range("no such complement kind");
  return kind_names_[kind - 1];
}

const std::string& JoinerDrill::other_linking_verb(int cell) const {
  if (cell < 1 || cell > kOtherLinkingVerbCount) throw std::out_of_range("no such cell");
  return other_linking_verbs_[cell - 1];
}

const std::string& JoinerDrill::instruction_paragraph(int number) const {
  if (number < 1 || number > kInstructionParagraphCount) {
    throw std::out_of_range("no such paragraph");
  }
  return instruction_paragraphs_[number - 1];
}

const SentenceRecord& JoinerDrill::current_record() const { return record(current_sentence); }

const std::string& JoinerDrill::current_sentence_text() const { return current_record().sentence; }

}  // namespace joiner
