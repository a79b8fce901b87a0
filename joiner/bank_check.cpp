#include "joiner/bank_check.h"

#include <algorithm>
#include <array>
#include <optional>

#include "joiner/joiner_drill.h"

namespace joiner {
namespace {

constexpr std::array<ComplementKind, 2> kKinds = {ComplementKind::PredicateNoun,
                                                  ComplementKind::PredicateAdjective};

struct AnswerField {
  std::string_view name;  // as the fault names it
  const std::string& text;
  std::size_t most_characters;
};

bool is_word_of(std::string_view word, std::string_view sentence) {
  const auto words = teacher::sentence_words(sentence);
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Empty, too long for its place on the form, or not typeable: the fault, or nothing.
std::optional<std::string> answer_fault(const AnswerField& field, std::string_view answer_keys) {
  if (auto fault = teacher::length_fault(field.name, field.text, field.most_characters,
                                         "the diagram form")) {
    return fault;
  }
  for (char c : field.text) {
    if (answer_keys.find(c) == std::string_view::npos) {
      return "the " + std::string(field.name) + " " + teacher::quoted(field.text) +
             " cannot be typed: " + teacher::quoted(std::string_view(&c, 1)) +
             " is not an answer key";
    }
  }
  return std::nullopt;
}

}  // namespace

CheckedBank check_bank(const teacher::BankText& text, std::string_view answer_keys) {
  CheckedBank bank(text);
  std::vector<teacher::BankFault>& faults = bank.faults;
  for (const teacher::BankLine& entry : text.sentences) {
    const int line = entry.line;
    if (!teacher::has_fields(entry, 5,
                             "five: sentence | subject | linking verb | complement | noun or "
                             "adjective",
                             faults)) {
      continue;
    }
    const std::string& sentence = entry.fields[0];
    const std::size_t faults_before = faults.size();

    if (auto fault =
            teacher::length_fault("sentence", sentence, kSentenceMostCharacters, "the frame")) {
      faults.push_back({line, *fault});
    }
    const AnswerField answers[] = {
        {"subject", entry.fields[1], kSubjectMostCharacters},
        {"linking verb", entry.fields[2], kLinkingVerbMostCharacters},
        {"complement", entry.fields[3], kComplementMostCharacters},
    };
    for (const AnswerField& answer : answers) {
      if (auto fault = answer_fault(answer, answer_keys)) {
        faults.push_back({line, *fault});
      } else if (!sentence.empty() && !is_word_of(answer.text, sentence)) {
        faults.push_back({line, "the " + std::string(answer.name) + " " +
                                    teacher::quoted(answer.text) +
                                    " is not a word of the sentence, spelled and capitalised "
                                    "as there"});
      }
    }
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](ComplementKind known) {
      return teacher::same_ignoring_case(kind_name(known), entry.fields[4]);
    });
    if (kind == kKinds.end()) {
      faults.push_back(
          {line, "unknown kind " + teacher::quoted(entry.fields[4]) + ": 'noun' or 'adjective'"});
    }
    if (faults.size() == faults_before) {
      const std::string& kept_sentence = bank.texts.emplace_back(sentence);
      const std::string& subject = bank.texts.emplace_back(entry.fields[1]);
      const std::string& linking_verb = bank.texts.emplace_back(entry.fields[2]);
      const std::string& complement = bank.texts.emplace_back(entry.fields[3]);
      bank.records.push_back({kept_sentence, subject, linking_verb, complement, *kind});
    }
  }
  return bank;
}

CheckedBank check_bank(const std::string& file) {
  return check_bank(file, teacher::kBankFileMostBytes, teacher::FaultsWanted::All);
}

CheckedBank check_bank(const std::string& file, std::uintmax_t first_bytes,
                       teacher::FaultsWanted wanted) {
  return check_bank(teacher::read_bank_file(file, first_bytes, wanted), kAnswerKeys);
}

}  // namespace joiner
