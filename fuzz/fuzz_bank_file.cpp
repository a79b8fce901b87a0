// The sentence bank reader on arbitrary file contents: it never fails, every fault names
// a line of the file, and a bank it accepts holds only what the lesson's screens can show
// and the pupil can type.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/checks.h"
#include "joiner/bank_check.h"
#include "runtime/core/font.h"
#include "shell/default_key_set.h"
#include "teacher/bank_file.h"
#include "tense/bank_check.h"

namespace {

// The cast keeps bytes from 0x80 up as 128 to 255, where a signed char would hand has_glyph a
// negative number. Empty text passes, so callers that need some text ask for it separately.
bool all_shown(std::string_view text) {
  for (char c : text) {
    if (!rt::has_glyph(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Asks the same shell::pupils_can_type that joiner::check_bank applies to its answers, so the
// fuzzer and the checker share one idea of the keyboard. Empty text passes here too.
bool typeable(std::string_view text) {
  for (char c : text) {
    if (!shell::pupils_can_type(c)) return false;
  }
  return true;
}

// Text is in lower case when lowering it changes nothing, so characters without a case do not
// count against it.
bool in_lower_case(std::string_view text) { return teacher::lower_cased(text) == text; }

// Holds for accepted and refused banks alike: with no faults the loop is idle and only the length
// of the listing is tested.
void check_faults(const std::vector<teacher::BankFault>& faults, int last_line) {
  for (const teacher::BankFault& fault : faults) {
    fuzz::require(fault.line >= 1 && fault.line <= std::max(last_line, 1),
                  "a fault names a line of the file");
    fuzz::require(!fault.what.empty(), "a fault says what is wrong");
  }
  const std::string listed = teacher::describe_bank_faults("bank.txt", faults);
  std::size_t lines = 0;
  for (char c : listed) lines += c == '\n';
  // Counting newlines bounds the message however many faults there are: one line for each listed
  // fault up to kFaultsListed, and one more for the rest.
  fuzz::require(lines <= teacher::kFaultsListed + 1, "at most the listed faults and a count");
}

// Only a bank without faults is held to the promises about its records; one with faults has just
// the faults themselves checked.
void check_tense(const teacher::BankText& text) {
  const tense::CheckedBank bank = tense::check_bank(text);
  check_faults(bank.faults, text.last_line);
  if (!bank.faults.empty()) return;
  fuzz::require(bank.records.size() >= teacher::kBankFewestSentences &&
                    bank.records.size() <= teacher::kBankMostSentences,
                "an accepted bank fills a lesson and no more");
  fuzz::require(!bank.title.empty() && all_shown(bank.title), "the title can be shown");
  for (const tense::SentenceRecord& sentence : bank.records) {
    fuzz::require(!sentence.sentence.empty() &&
                      sentence.sentence.size() <= tense::kSentenceMostCharacters &&
                      all_shown(sentence.sentence),
                  "an accepted tense sentence fits and can be shown");
    fuzz::require(!sentence.verb.empty() && sentence.verb.size() <= tense::kVerbMostCharacters &&
                      typeable(sentence.verb) && in_lower_case(sentence.verb),
                  "an accepted verb fits and can be typed");
    // The tense is a number from 1 to 6 once converted, so a record with an unset or stray value
    // is caught here.
    fuzz::require(tense::number_of(sentence.tense) >= 1 && tense::number_of(sentence.tense) <= 6,
                  "a known tense");
  }
}

// Follows the order of check_tense: faults first, then the records of a bank that has none.
void check_joiner(const teacher::BankText& text) {
  const joiner::CheckedBank bank = joiner::check_bank(text);
  check_faults(bank.faults, text.last_line);
  if (!bank.faults.empty()) return;
  fuzz::require(bank.records.size() >= teacher::kBankFewestSentences &&
                    bank.records.size() <= teacher::kBankMostSentences,
                "an accepted bank fills a lesson and no more");
  for (const joiner::SentenceRecord& sentence : bank.records) {
    fuzz::require(!sentence.sentence.empty() &&
                      sentence.sentence.size() <= joiner::kSentenceMostCharacters &&
                      all_shown(sentence.sentence),
                  "an accepted joiner sentence fits and can be shown");
    // The search is for a run of characters anywhere in the sentence, while joiner::check_bank
    // compares whole words and their capitals, so each answer it accepts must also be found here.
    for (std::string_view answer : {sentence.subject, sentence.linking_verb, sentence.complement}) {
      fuzz::require(!answer.empty() && answer.size() <= joiner::kSubjectMostCharacters &&
                        typeable(answer) &&
                        sentence.sentence.find(answer) != std::string_view::npos,
                    "an accepted answer can be typed and stands in the sentence");
    }
  }
}

}  // namespace

// One reading of the bytes feeds both checkers, so every input is tried as a tense bank and as a
// joiner bank, whichever it resembles.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const teacher::BankText text = teacher::read_bank_text(bytes);
  for (const teacher::BankLine& line : text.sentences) {
    for (const std::string& field : line.fields) {
      // The checkers pick fields by their place on the line, so a bar left inside a field would
      // shift every later part by one.
      fuzz::require(field.find('|') == std::string::npos, "fields are split at every bar");
    }
  }
  check_tense(text);
  check_joiner(text);
  return 0;
}
