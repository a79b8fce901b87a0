// A teacher's bank for the linking-verb drill: each line
// "sentence | subject | linking verb | complement | noun or adjective", checked so that
// every answer can be typed and every word finds its place on the diagram form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/bank_file.h"

namespace joiner {

// The built-in bank's longest fields: the sentence frame and the diagram form are laid
// out for them.
constexpr std::size_t kSentenceMostCharacters = 36;
constexpr std::size_t kSubjectMostCharacters = 10;
constexpr std::size_t kLinkingVerbMostCharacters = 4;
constexpr std::size_t kComplementMostCharacters = 9;

struct TeacherSentence {
  std::string sentence;
  std::string subject;
  std::string linking_verb;
  std::string complement;
  int complement_kind = 0;  // 1 predicate noun, 2 predicate adjective
};

struct TeacherBank {
  std::string title;
  std::vector<TeacherSentence> sentences;
  std::vector<shell::BankFault> faults;  // the lesson starts only when there are none
};

// answer_keys: the characters the pupil can type at the three answer prompts.
TeacherBank check_bank(const shell::BankText& text, std::string_view answer_keys);

}  // namespace joiner
