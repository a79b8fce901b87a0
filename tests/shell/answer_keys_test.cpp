// The keys a lesson's answer field takes: its drill's own, widened by the characters a
// teacher's answers need and pupils can type; the built-in lessons keep theirs exactly.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "joiner/joiner_drill.h"
#include "joiner/sentence_bank.h"
#include "shell/default_key_set.h"
#include "tense/sentence_bank.h"

namespace {

// Checks which keys an answer field accepts. Two helpers gather the words of the built-in sentence
// banks, and a table passes base keys and answers to answer_keys_for, comparing the exact string
// that comes back, order included. The last test holds default_keys() and in_default_key_set() to
// the same set of characters.
std::vector<std::string_view> joiner_built_in_answers() {
  std::vector<std::string_view> answers;
  for (const joiner::SentenceRecord& record : joiner::kSentenceBank) {
    answers.insert(answers.end(), {record.subject, record.linking_verb, record.complement});
  }
  return answers;
}

std::vector<std::string_view> tense_built_in_verbs() {
  std::vector<std::string_view> verbs;
  for (const tense::SentenceRecord& record : tense::kSentenceBank) verbs.push_back(record.verb);
  return verbs;
}

TEST(AnswerKeys, WidenedByWhatTheAnswersNeedAndNoMore) {
  struct Row {
    const char* what;
    std::string_view base;
    std::vector<std::string_view> answers;
    std::string expected;
  };
  const Row rows[] = {
      {"joiner's built-in answers", joiner::kAnswerKeys, joiner_built_in_answers(),
       std::string(joiner::kAnswerKeys)},
      {"tense's built-in verbs", shell::default_keys(), tense_built_in_verbs(),
       std::string(shell::default_keys())},
      {"capitals of a teacher's subjects", "abo", {"Bob", "I", "Ida"}, "aboBId"},
      {"an accented letter", "caf", {"caf\xE9"}, "caf\xE9"},
      {"signs no pupil can type are left out", "ab", {"a&b", "b!", "a\x01"}, "ab"},
      {"no answers", "xyz", {}, "xyz"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(shell::answer_keys_for(row.base, row.answers), row.expected);
  }
}

TEST(AnswerKeys, TheDefaultKeysAreTheDefaultSet) {
  // An int counter, because an unsigned char would wrap from 255 to 0 and the loop would not end.
  // Code 0 is not compared.
  for (int code = 1; code <= 0xFF; ++code) {
    const auto c = static_cast<unsigned char>(code);
    SCOPED_TRACE(code);
    EXPECT_EQ(shell::default_keys().find(static_cast<char>(c)) != std::string_view::npos,
              shell::in_default_key_set(c));
  }
}

}  // namespace
