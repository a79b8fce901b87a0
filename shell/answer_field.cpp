// The one line editor through which the pupil types every answer.
#include <string>
#include <string_view>

#include "shell/lesson.h"

namespace shell {

namespace {

constexpr std::string_view kEscape = "\x1b";
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kBackspace = "\b";
constexpr char kLeftArrowScan = 75;
constexpr char kDeleteScan = 83;
constexpr std::string_view kStepBackAndBlank = "\x1d \x1d";

// Blank, apostrophe, "-" to ":", "A" to "Z", "a" to "z".
bool in_default_key_set(unsigned char code) {
  return code == ' ' || code == '\'' || (code > ',' && code < ';') || (code > '@' && code < '[') ||
         (code > '`' && code < '{');
}

}  // namespace

void Lesson::read_answer() {
  answer_text.clear();
  answer_key.clear();
  con_.show_cursor();
  for (;;) {
    answer_key = wait_for_key();
    if (answer_key == kEscape) leave_to_menu();
    if (answer_key == kEnter && !answer_text.empty()) {
      con_.print_text("", false);
      return;
    }
    if (answer_key == kBackspace) {
      erase_answer_character();
      continue;
    }
    if (answer_key.size() == 2) {
      // Extended keys: only left arrow and Delete mean anything (they erase); the
      // others must not turn into the letters of their scan codes.
      if (answer_key[1] == kLeftArrowScan || answer_key[1] == kDeleteScan) {
        erase_answer_character();
      }
      continue;
    }
    if (static_cast<int>(answer_text.size()) >= max_length) continue;
    if (!answer_key_allowed()) continue;
    answer_text += answer_key;
    con_.print_text(answer_key, false);
  }
}

bool Lesson::answer_key_allowed() const {
  if (answer_key.size() != 1) return false;
  const char key = answer_key.front();
  if (allowed_keys.empty()) return in_default_key_set(static_cast<unsigned char>(key));
  return allowed_keys.find(key) != std::string::npos;
}

// The cursor steps back one column and blanks that cell, where the next character goes.
void Lesson::erase_answer_character() {
  if (answer_text.empty()) return;
  con_.print_text(kStepBackAndBlank, false);
  answer_text.pop_back();
}

}  // namespace shell
