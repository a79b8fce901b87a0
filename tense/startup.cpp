// Start-up of the tense drill: the screen, the seed from the clock, a fresh random order
// of the sentence bank, and the title picture.
#include <vector>

#include "shell/default_key_set.h"
#include "shell/shuffled_order.h"
#include "tense/lesson_settings.h"
#include "tense/tense_drill.h"

namespace tense {
namespace {

std::string verb_keys_of(SentenceBank bank) {
  std::vector<std::string_view> verbs;
  for (const SentenceRecord& record : bank) verbs.push_back(record.verb);
  return shell::answer_keys_for(shell::default_keys(), verbs);
}

}  // namespace

TenseDrill::TenseDrill(rt::Console& console, SentenceBank bank)
    : shell::Lesson(console, kLessonSettings), bank_(bank), verb_keys_(verb_keys_of(bank)) {}

void TenseDrill::run() {
  start_up();
  exercise();
}

void TenseDrill::start_up() {
  set_up_screen();
  con_.reseed(con_.timer_seconds());
  sentence_order_ = shell::shuffled_order(con_, static_cast<int>(bank_.size()));
  show_title_picture();
}

void TenseDrill::set_up_screen() {
  con_.clear_screen();
  con_.set_screen();
  con_.show_cursor();
  con_.clear_screen();
}

}  // namespace tense
