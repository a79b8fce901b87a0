/*
 * Turns the lines of a joiner bank into lesson records, or into faults that tell the teacher what
 * to change and on which line. The overloads that take a file name read it and hand the text to
 * the one that checks it. There each line goes through its field count, the sentence's length, the
 * three answers and the kind of complement. A faulty line gives no record but does not stop the
 * lines after it, so a bank can hold both records and faults: look at the faults before using the
 * records.
 */
#include "joiner/bank_check.h"

#include <algorithm>
#include <array>
#include <optional>

#include "joiner/joiner_drill.h"
#include "shell/default_key_set.h"

namespace joiner {
namespace {

// The kinds a teacher may write, matched through kind_name; a kind missing from this list is
// refused as unknown.
constexpr std::array<ComplementKind, 2> kKinds = {ComplementKind::PredicateNoun,
                                                  ComplementKind::PredicateAdjective};

// Places count from 0, so this is the fifth part of the line.
constexpr std::size_t kKindPlace = 4;
constexpr std::string_view kLayout =
    "sentence | subject | linking verb | complement | noun or adjective";

// Holds a reference to a field of the bank line, so it must not outlive that line; check_bank uses
// it within one turn of its loop.
struct Answer {
  teacher::BankPart part;
  const std::string& text;
};

// Empty, too long for its place on the form, not typeable, or not a word of the sentence
// as it stands there: the fault, or nothing.
std::optional<std::string> answer_fault(const Answer& answer, std::string_view sentence) {
  // The tests run from the simplest to the most specific and stop at the first fault, so one
  // answer never yields two.
  if (auto fault = teacher::length_fault(answer.part, answer.text)) return fault;
  const std::string name(answer.part.name);
  const std::string quoted = teacher::quoted(answer.text);
  for (char c : answer.text) {
    if (!shell::pupils_can_type(c)) {
      return "pupils cannot type " + teacher::quoted(std::string_view(&c, 1)) + " in the " + name +
             " " + quoted + ": choose a sentence with another " + name;
    }
  }
  // With no sentence there are no words to compare, and check_bank has already tested the
  // sentence's own length.
  if (sentence.empty()) return std::nullopt;
  const auto words = teacher::sentence_words(sentence);
  if (std::find(words.begin(), words.end(), answer.text) != words.end()) return std::nullopt;
  // Reached only when no word matches exactly. For the sentence "The soup smells good" and the
  // answer "the", this finds "The", and the fault shows that spelling instead of saying the word
  // is absent.
  const auto other_case = std::find_if(words.begin(), words.end(), [&](std::string_view word) {
    return teacher::same_ignoring_case(word, answer.text);
  });
  if (other_case != words.end()) {
    return "write the " + name + " " + quoted +
           " as the sentence has it, since pupils copy its capitals: " +
           teacher::quoted(*other_case);
  }
  return "the " + name + " " + quoted + " is not a word of the sentence: copy it from the sentence";
}

}  // namespace

CheckedBank check_bank(const teacher::BankText& text) {
  CheckedBank bank(text);
  std::vector<teacher::BankFault>& faults = bank.faults;
  for (const teacher::BankLine& entry : text.sentences) {
    const int line = entry.line;
    // Everything below indexes fields 0 to 4, so a line that fails this test must be left before
    // then.
    if (!teacher::has_fields(entry, 5, kLayout, faults)) continue;
    const std::string& sentence = entry.fields[0];
    // Compared with the count at the end of the turn, this tells whether this line added a fault,
    // whatever earlier lines did.
    const std::size_t faults_before = faults.size();

    if (auto fault = teacher::length_fault({"sentence", 0, kSentenceMostCharacters, "the screen"},
                                           sentence)) {
      faults.push_back({line, *fault});
    }
    const Answer answers[] = {
        {{"subject", 1, kSubjectMostCharacters, "the diagram"}, entry.fields[1]},
        {{"linking verb", 2, kLinkingVerbMostCharacters, "the diagram"}, entry.fields[2]},
        {{"complement", 3, kComplementMostCharacters, "the diagram"}, entry.fields[3]},
    };
    for (const Answer& answer : answers) {
      if (auto fault = answer_fault(answer, sentence)) faults.push_back({line, *fault});
    }
    const std::string& kind_text = entry.fields[kKindPlace];
    // Capitals do not matter here, unlike in the answers, since pupils never copy this word.
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](ComplementKind known) {
      return teacher::same_ignoring_case(kind_name(known), kind_text);
    });
    if (kind_text.empty()) {
      faults.push_back({line,
                        "whether the complement is a noun or an adjective is missing: "
                        "write noun or adjective " +
                            teacher::place_on_line(kKindPlace)});
    } else if (kind == kKinds.end()) {
      faults.push_back({line, "the last part says " + teacher::quoted(kind_text) +
                                  ": write noun or adjective, as the complement is"});
    }
    // An unknown or empty kind has added a fault by now, so the kind found can be dereferenced
    // inside this block.
    if (faults.size() == faults_before) {
      // The bank takes its own copies because the text may be a temporary, as it is when a file is
      // read below. These references are used after further additions, so texts must be a
      // container that does not move its elements as it grows.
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
  // The byte limit and the faults wanted act on the reading alone; whatever text comes back is
  // checked in full.
  return check_bank(teacher::read_bank_file(file, first_bytes, wanted));
}

}  // namespace joiner
