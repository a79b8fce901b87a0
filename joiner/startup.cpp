// Start-up of the drill: the screen, the seed from the clock, the shuffled order and the
// title picture; then the exercise takes over.
#include <vector>

#include "joiner/joiner_drill.h"
#include "joiner/lesson_settings.h"
#include "shell/default_key_set.h"
#include "shell/shuffled_order.h"

namespace joiner {
namespace {

std::string answer_keys_of(SentenceBank bank) {
  std::vector<std::string_view> answers;
  for (const SentenceRecord& record : bank) {
    answers.insert(answers.end(), {record.subject, record.linking_verb, record.complement});
  }
  return shell::answer_keys_for(kAnswerKeys, answers);
}

}  // namespace

JoinerDrill::JoinerDrill(rt::Console& console, SentenceBank bank)
    : shell::Lesson(console, kLessonSettings), bank_(bank), answer_keys_(answer_keys_of(bank)) {}

void JoinerDrill::run() {
  start_up();
  exercise();
}

void JoinerDrill::start_up() {
  con_.set_screen();
  con_.clear_screen();
  con_.show_cursor();
  con_.reseed(con_.timer_seconds());
  sentence_order_ = shell::shuffled_order(con_, static_cast<int>(bank_.size()));
  show_title_picture();
}

}  // namespace joiner
