// The one line editor through which the pupil types every answer.
#include <string>
#include <string_view>

#include "runtime/core/keys.h"
#include "shell/default_key_set.h"
#include "shell/lesson.h"

namespace shell {

namespace {

constexpr std::string_view kStepBackAndBlank = "\x1d \x1d";

bool key_allowed(std::string_view key, std::string_view allowed_keys) {
  if (key.size() != 1) return false;
  if (allowed_keys.empty()) return in_default_key_set(static_cast<unsigned char>(key.front()));
  return allowed_keys.find(key.front()) != std::string_view::npos;
}

}  // namespace

std::string Lesson::read_answer(const AnswerField& field) {
  std::string answer;
  // The cursor steps back one column and blanks that cell, where the next character goes.
  const auto erase_one = [&] {
    if (answer.empty()) return;
    con_.print_text(kStepBackAndBlank, false);
    answer.pop_back();
  };
  con_.show_cursor();
  for (;;) {
    const std::string key = wait_for_key();
    if (key == rt::kEscapeKey) leave_to_menu();
    if (key == rt::kEnterKey && !answer.empty()) {
      con_.print_text("", false);
      return answer;
    }
    if (key == rt::kBackspaceKey || rt::is_extended_key(key, rt::ScanCode::Left) ||
        rt::is_extended_key(key, rt::ScanCode::Delete)) {
      erase_one();
      continue;
    }
    // Other extended keys must not turn into the letters of their scan codes: only a
    // one-character key is ever typed (key_allowed).
    if (static_cast<int>(answer.size()) >= field.max_length) continue;
    if (!key_allowed(key, field.keys)) continue;
    answer += key;
    con_.print_text(key, false);
  }
}

}  // namespace shell
