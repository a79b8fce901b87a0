// Start-up of the tense drill: the screen, the seed from the clock, a fresh random order
// of the sentence bank, the tables, and the title picture.
#include <cmath>
#include <string>

#include "shell/settings.h"
#include "tense/sentence_bank.h"
#include "tense/tense_drill.h"

namespace tense {

namespace {
constexpr int kScreenColumns = 40;
constexpr char kGraveAccent = 96;
constexpr char kApostrophe = 39;
}  // namespace

// Every member starts at zero or empty, which is the cleared state a run begins from.
TenseDrill::TenseDrill(rt::Console& console) : shell::Lesson(console, shell::tense_settings()) {}

void TenseDrill::run() {
  start_up();
  exercise();
}

void TenseDrill::start_up() {
  set_up_screen();
  bank_size = kBankSize;
  con_.reseed(con_.timer_seconds());
  shuffle();
  fill_tables();
  show_title_picture();
  right_count = 0;
  for (int k = 1; k <= kTenseCount; ++k) tense_headings[k] = tense_names[k] + " tense";
}

void TenseDrill::set_up_screen() {
  con_.clear_screen();
  con_.set_screen();
  con_.show_cursor();
  con_.clear_screen();
}

// Rejection sampling: each position takes a record drawn uniformly from those not yet
// placed, so every order is equally likely. Some record is always free, so it ends.
void TenseDrill::shuffle() {
  for (int position = 1; position <= bank_size; ++position) {
    int record = 0;
    do {
      record = static_cast<int>(std::floor(con_.random_unit() * bank_size)) + 1;
    } while (record > bank_size || taken[record] == 1);
    taken[record] = 1;
    sentence_order[position] = record;
  }
}

void TenseDrill::fill_tables() {
  for (int record = 1; record <= kBankSize; ++record) {
    const BankEntry& entry = kSentenceBank[record - 1];
    bank[record] = {std::string(entry.sentence), std::string(entry.verb), entry.tense_number};
  }
  for (int k = 1; k <= kTenseCount; ++k) {
    const ExampleEntry& entry = kWorkedExamples[k - 1];
    worked_examples[k] = {std::string(entry.sentence), entry.column};
    example_notes[k] = std::string(entry.note);
  }
  blank = " ";
  blank_line = std::string(kScreenColumns, ' ');
  for (int k = 1; k <= kTenseCount; ++k) tense_names[k] = std::string(kTenseNames[k - 1]);
  open_quote = std::string(1, kGraveAccent);
  close_quote = std::string(1, kApostrophe);
}

const std::string& TenseDrill::current_sentence_text() const { return current_record().sentence; }

}  // namespace tense
