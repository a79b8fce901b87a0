// A teacher's bank for the tense drill: each line "sentence | verb | tense", checked so
// that every screen of the lesson lays out and every explanation is true.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shell/bank_file.h"
#include "tense/sentence_bank.h"

namespace tense {

// The built-in bank's longest fields: the screens are laid out for them.
constexpr std::size_t kSentenceMostCharacters = 66;
constexpr std::size_t kVerbMostCharacters = 17;

// The records look into texts, whose elements stay where they are when the bank is
// moved; a copy would look into the original, so there is none.
struct TeacherBank {
  std::string title;
  std::deque<std::string> texts;
  std::vector<SentenceRecord> records;   // in file order, for the drill to read in place
  std::vector<shell::BankFault> faults;  // the lesson starts only when there are none

  TeacherBank() = default;
  TeacherBank(TeacherBank&&) = default;
  TeacherBank& operator=(TeacherBank&&) = default;
  TeacherBank(const TeacherBank&) = delete;
  TeacherBank& operator=(const TeacherBank&) = delete;
};

// verb_key_allowed says whether the pupil can type a character at the verb prompt.
TeacherBank check_bank(const shell::BankText& text,
                       const std::function<bool(char)>& verb_key_allowed);

}  // namespace tense
