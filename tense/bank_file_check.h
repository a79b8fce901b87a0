// A teacher's bank for the tense drill: each line "sentence | verb | tense", checked so
// that every screen of the lesson lays out and every explanation is true.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/bank_file.h"

namespace tense {

// The built-in bank's longest fields: the screens are laid out for them.
constexpr std::size_t kSentenceMostCharacters = 66;
constexpr std::size_t kVerbMostCharacters = 17;

struct TeacherSentence {
  std::string sentence;
  std::string verb;
  int tense_number = 0;  // 1 present ... 6 future perfect
};

struct TeacherBank {
  std::string title;
  std::vector<TeacherSentence> sentences;
  std::vector<shell::BankFault> faults;  // the lesson starts only when there are none
};

// verb_key_allowed says whether the pupil can type a character at the verb prompt.
TeacherBank check_bank(const shell::BankText& text,
                       const std::function<bool(char)>& verb_key_allowed);

}  // namespace tense
