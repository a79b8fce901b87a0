// The answer field: the console's line editor with the keys and length a drill allows.
#include <algorithm>
#include <string>
#include <string_view>

#include "runtime/core/backend.h"
#include "shell/default_key_set.h"
#include "shell/lesson.h"

namespace shell {

namespace {

bool key_allowed(char key, std::string_view allowed_keys) {
  if (allowed_keys.empty()) return in_default_key_set(static_cast<unsigned char>(key));
  return allowed_keys.find(key) != std::string_view::npos;
}

// The timer starts again at midnight: an answer begun before it ends after it.
double seconds_between(double from, double to) {
  return to >= from ? to - from : to + rt::kSecondsPerDay - from;
}

}  // namespace

std::string Lesson::read_answer(const AnswerField& field) {
  const double opened_at = con_.timer_seconds();
  std::string answer =
      con_.edit_line({.typeable = [keys = field.keys](char key) { return key_allowed(key, keys); },
                      .max_length = static_cast<std::size_t>(std::max(field.max_length, 0)),
                      .ends_empty = false,
                      .arrows_erase = true});
  con_.print_text("", false);
  answer_seconds_ = seconds_between(opened_at, con_.timer_seconds());
  return answer;
}

}  // namespace shell
