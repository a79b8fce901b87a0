/*
 * Turns the split lines of a teacher's bank into drill records and collects a fault, with its line
 * number, for whatever a line gets wrong. check_bank starts from the faults already found in the
 * text, then tests the sentence, the three answers and the kind of each line. The small helpers
 * above it judge one field at a time. A line becomes a record only if it adds no fault of its own,
 * so one bad line does not hide the faults or records of the others.
 */
#include "joiner/bank_file_check.h"

#include <algorithm>
#include <array>
#include <optional>

namespace joiner {
namespace {

// The fifth field is matched against kind_name of each of these, so a kind left out here is
// refused as unknown.
constexpr std::array<ComplementKind, 2> kKinds = {ComplementKind::PredicateNoun,
                                                  ComplementKind::PredicateAdjective};

// text refers to a field of the line being checked, so an AnswerField must not outlive that line.
struct AnswerField {
  std::string_view name;  // as the fault names it
  const std::string& text;
  std::size_t most_characters;
};

// Changes A to Z only and leaves other characters as they are, so the result does not depend on
// the locale.
std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Compares case as well: "the" does not match the word "The".
bool is_word_of(std::string_view word, std::string_view sentence) {
  const auto words = shell::sentence_words(sentence);
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Empty, too long for its place on the form, or not typeable: the fault, or nothing.
std::optional<std::string> answer_fault(const AnswerField& field, std::string_view answer_keys) {
  // The tests run in this order and the first that fails is returned, so a field gets at most one
  // fault here. A subject of exactly 10 characters fits; "skyscrapers", with 11, is refused before
  // its letters are looked at.
  if (field.text.empty()) return "the " + std::string(field.name) + " is empty";
  if (field.text.size() > field.most_characters) {
    return "the " + std::string(field.name) + " has " + std::to_string(field.text.size()) +
           " characters; at most " + std::to_string(field.most_characters) +
           " fit the diagram form";
  }
  // Stops at the first character that is not a key, so the fault names just that one.
  for (char c : field.text) {
    if (answer_keys.find(c) == std::string_view::npos) {
      return "the " + std::string(field.name) + " " + shell::quoted(field.text) +
             " cannot be typed: " + shell::quoted(std::string_view(&c, 1)) +
             " is not an answer key";
    }
  }
  return std::nullopt;
}

}  // namespace

TeacherBank check_bank(const shell::BankText& text, std::string_view answer_keys) {
  TeacherBank bank;
  bank.title = text.title;
  bank.faults = text.faults;
  std::vector<shell::BankFault>& faults = bank.faults;
  for (const shell::BankLine& entry : text.sentences) {
    const int line = entry.line;
    // Must come before the fields are indexed below: with fewer than five, entry.fields[4] would
    // read past the end.
    if (entry.fields.size() != 5) {
      faults.push_back({line, std::to_string(entry.fields.size()) +
                                  (entry.fields.size() == 1 ? " field" : " fields") +
                                  "; a line holds five: sentence | subject | linking verb | "
                                  "complement | noun or adjective"});
      continue;
    }
    const std::string& sentence = entry.fields[0];
    // Remembered so that faults from earlier lines do not count against this one.
    const std::size_t faults_before = faults.size();

    if (sentence.empty()) {
      faults.push_back({line, "the sentence is empty"});
    } else if (sentence.size() > kSentenceMostCharacters) {
      faults.push_back({line, "the sentence has " + std::to_string(sentence.size()) +
                                  " characters; at most " +
                                  std::to_string(kSentenceMostCharacters) + " fit the frame"});
    }
    const AnswerField answers[] = {
        {"subject", entry.fields[1], kSubjectMostCharacters},
        {"linking verb", entry.fields[2], kLinkingVerbMostCharacters},
        {"complement", entry.fields[3], kComplementMostCharacters},
    };
    for (const AnswerField& answer : answers) {
      // The word is looked up only if the field passed its own tests and there is a sentence to
      // search. An empty sentence is thus reported once, not again for each answer.
      if (auto fault = answer_fault(answer, answer_keys)) {
        faults.push_back({line, *fault});
      } else if (!sentence.empty() && !is_word_of(answer.text, sentence)) {
        faults.push_back({line, "the " + std::string(answer.name) + " " +
                                    shell::quoted(answer.text) +
                                    " is not a word of the sentence, spelled and capitalised "
                                    "as there"});
      }
    }
    // "Noun" and "NOUN" are accepted too, while the fault below quotes the teacher's own spelling.
    const std::string kind_word = lower_case(entry.fields[4]);
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](ComplementKind known) {
      return kind_name(known) == kind_word;
    });
    if (kind == kKinds.end()) {
      faults.push_back(
          {line, "unknown kind " + shell::quoted(entry.fields[4]) + ": 'noun' or 'adjective'"});
    }
    // An unknown kind has added a fault by now, so *kind is never read from the end of kKinds.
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

}  // namespace joiner
