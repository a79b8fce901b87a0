// A teacher's sentence bank file, as far as both drills read it alike: UTF-8 text with a
// `title:` line, then one sentence a line, its fields separated by '|'; blank lines and
// lines starting with '#' are skipped. Each drill checks the fields itself.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/lesson_shape.h"

namespace teacher {

// A bank holds every sentence of the longest lesson.
constexpr std::size_t kBankFewestSentences = static_cast<std::size_t>(rt::kLessonMostSentences);
constexpr std::size_t kBankMostSentences = 1000;
// Far above any bank of kBankMostSentences lines; a larger file is refused unread.
constexpr std::uintmax_t kBankFileMostBytes = 1024 * 1024;
// Faults listed in full for one file (a bank, a configuration file); beyond this a count
// of the rest, so that a wrong file cannot flood the screen or the terminal.
constexpr std::size_t kFaultsListed = 100;
// The menu shows the title on one line, with the drill after it in brackets.
constexpr std::size_t kBankTitleMostCharacters = 18;

struct BankFault {
  int line;          // 1-based line of the file
  std::string what;  // what is wrong and what to change, in the teacher's words
};

struct BankLine {
  int line;                         // 1-based line of the file
  std::vector<std::string> fields;  // one-byte screen codes, blanks around each trimmed
};

struct BankText {
  std::string title;  // one-byte screen codes
  std::vector<BankLine> sentences;
  int last_line = 0;  // the number of lines in the file
  std::vector<BankFault> faults;
  bool to_the_end = true;  // false when only the file's first lines were read
};

// Whether a text is the whole file, or only its first lines: those have no faults of the
// file's end (too few sentences, no title at all), which the rest may mend.
enum class TextEnd { FileEnds, MoreFollows };

// Whether a bank's text is read for all its faults (the lesson's check, which the teacher
// reads) or only to its first (a list of banks asks only whether the bank can be used).
enum class FaultsWanted { All, First };

// Splits the text of a bank file into its title and sentence lines and finds the faults
// that do not depend on the drill: text that is not UTF-8, characters the screen cannot
// show, a missing or over-long title, and the number of sentences.
BankText read_bank_text(std::string_view utf8, TextEnd end = TextEnd::FileEnds,
                        FaultsWanted wanted = FaultsWanted::All);

// A bank after its drill's checks. CheckedBank<> is what every drill's bank has: its title
// and its faults, which is all the menu's list keeps.
template <typename Record = void>
struct CheckedBank;

template <>
struct CheckedBank<void> {
  std::string title;               // one-byte screen codes
  std::vector<BankFault> faults;   // the lesson starts only when there are none
  std::size_t sentence_count = 0;  // the file's sentence lines: the lesson's, when no faults
};

// The bank as the drill keeps it. The records look into texts, whose elements stay where
// they are when the bank is moved; a copy would look into the original, so there is none.
template <typename Record>
struct CheckedBank : CheckedBank<void> {
  std::deque<std::string> texts;
  std::vector<Record> records;  // in file order, for the drill to read in place

  explicit CheckedBank(const BankText& text)
      : CheckedBank<void>{text.title, text.faults, text.sentences.size()} {}
  CheckedBank(CheckedBank&&) = default;
  CheckedBank& operator=(CheckedBank&&) = default;
  CheckedBank(const CheckedBank&) = delete;
  CheckedBank& operator=(const CheckedBank&) = delete;
};

// Whether the line holds its parts (layout e.g. "sentence | verb | tense"); if not, a
// fault that shows how to write it.
bool has_fields(const BankLine& entry, std::size_t field_count, std::string_view layout,
                std::vector<BankFault>& faults);

// One part of a sentence line, as a fault names it.
struct BankPart {
  std::string_view name;        // "verb"
  std::size_t place;            // 0 for the sentence, the one before the first '|'
  std::size_t most_characters;  // what fits where it is shown
  std::string_view shown_on;    // "the screen", "the diagram"
};

// Where a part of the line goes: "before the first "|"", "after the second "|"".
std::string place_on_line(std::size_t place);

// The part missing or too long for where it is shown, in the teacher's words; or nothing.
std::optional<std::string> length_fault(const BankPart& part, std::string_view text);

// Equal when letters are taken without their case (A to Z, and À to Þ of Latin-1).
bool same_ignoring_case(std::string_view a, std::string_view b);

// The text with its capital letters in lower case, as pupils type it.
std::string lower_cased(std::string_view screen_text);

// Reads the file (a regular file of at most kBankFileMostBytes); a file that cannot be
// read gives one fault on line 0. With first_bytes, no more than the whole lines within
// the file's first first_bytes bytes are read: a look at its start, for a list of banks.
BankText read_bank_file(const std::filesystem::path& file,
                        std::uintmax_t first_bytes = kBankFileMostBytes,
                        FaultsWanted wanted = FaultsWanted::All);

// "FILE:LINE: what is wrong", one fault a line, sorted by line, with at most
// kFaultsListed of them and a last line counting the others.
std::string describe_bank_faults(const std::string& file_name, std::vector<BankFault> faults);

// The words of a sentence: split at blanks, with the punctuation around each word left
// out ("o'clock." gives "o'clock"), inner hyphens and apostrophes kept.
std::vector<std::string_view> sentence_words(std::string_view sentence);

// Whether a file's name says it is a bank of that drill: NAME.PROGRAM.txt.
bool is_bank_file_of(std::string_view file_name, std::string_view program);

// A fault message as the screen can show it: UTF-8 to one-byte codes, '?' for the rest.
std::string screen_text_of(std::string_view utf8);

// Quoted for a fault message, in UTF-8: "Zoë".
std::string quoted(std::string_view screen_text);

}  // namespace teacher
