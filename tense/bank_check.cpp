/*
 * Turns the text of a teacher's bank into sentence records for the tense drill, gathering a worded
 * fault for whatever would spoil a lesson. Both file overloads of check_bank end in the one that
 * takes a BankText, which goes through the lines one by one: field count, sentence, verb, verb
 * against sentence, tense, and last the verb against its tense. The helpers add to one shared
 * fault list, and a line becomes a record only if that list did not grow while it was checked. A
 * check that builds on an earlier one is skipped when the earlier one failed.
 */
#include "tense/bank_check.h"

#include <array>
#include <optional>
#include <string_view>

#include "runtime/core/utf8.h"
#include "shell/default_key_set.h"
#include "shell/lesson.h"
#include "shell/paragraph_lines.h"
#include "tense/sentence_bank.h"

namespace tense {
namespace {

// show_sentence wraps the sentence at blanks on rows 7 and 9.
constexpr int kSentenceWidth = shell::kWrappedSentenceWidth;
constexpr int kSentenceMostLines = 2;
constexpr std::string_view kSentenceBreaks = " ";

constexpr teacher::BankPart kSentencePart{"sentence", 0, kSentenceMostCharacters, "the screen"};
constexpr teacher::BankPart kVerbPart{"verb", 1, kVerbMostCharacters, "the screen"};
// Counts from 0, like the places in the two parts above: it indexes entry.fields and is handed to
// place_on_line for the message.
constexpr std::size_t kTensePlace = 2;

// The tense of a name as the tense list shows it ("present perfect"), any case.
std::optional<Tense> tense_of(std::string_view name) {
  // Tenses are numbered from 1, so the last number is kTenseCount itself.
  for (int number = 1; number <= kTenseCount; ++number) {
    std::string_view known = tense_name(tense_numbered(number));
    known.remove_prefix(1);  // the names begin with a blank
    if (teacher::same_ignoring_case(name, known)) return tense_numbered(number);
  }
  return std::nullopt;
}

std::string tense_name_list() {
  std::string list;
  for (std::size_t k = 0; k < kTenseNames.size(); ++k) {
    // Each name brings its own leading blank, so the separators have none after them: " a", " b",
    // " c" join to " a, b or c", and the first blank is cut at the end.
    if (k > 0) list += k + 1 == kTenseNames.size() ? " or" : ",";
    list += kTenseNames[k];
  }
  return list.substr(1);  // the names begin with a blank
}

// The words are views into verb, so the text behind it must outlive them. Two blanks in a row
// would give an empty word; check_verb refuses such a verb before calling this.
std::vector<std::string_view> verb_words(std::string_view verb) {
  std::vector<std::string_view> words;
  while (!verb.empty()) {
    const auto gap = verb.find(' ');
    words.push_back(verb.substr(0, gap));
    // After the last word gap is npos, and npos + 1 wraps to 0: without this case nothing would be
    // removed and the loop would not end.
    verb.remove_prefix(gap == std::string_view::npos ? verb.size() : gap + 1);
  }
  return words;
}

// The verb's words stand in the sentence in that order, other words between them allowed
// ("will live" in "will not live"); case may differ ("have" in "Have you ...").
bool stands_in_order(const std::vector<std::string_view>& verb, std::string_view sentence) {
  // Counts the verb words found so far. For "will live" in "will not live", "will" makes it 1,
  // "not" leaves it, "live" makes it 2, the verb's size. Taking the earliest match each time is
  // enough, since it leaves the most sentence for the words still to come.
  std::size_t next = 0;
  for (std::string_view word : teacher::sentence_words(sentence)) {
    if (next < verb.size() && teacher::same_ignoring_case(word, verb[next])) ++next;
  }
  return next == verb.size();
}

// Compares case exactly, which suits verbs that check_verb has already held to lower case.
bool begins_with_words(const std::vector<std::string_view>& verb,
                       std::initializer_list<std::string_view> words) {
  if (verb.size() < words.size()) return false;
  std::size_t i = 0;
  for (std::string_view word : words) {
    if (verb[i++] != word) return false;
  }
  return true;
}

// The explanation names the helping verb by the tense: a verb that does not begin with
// it would be explained wrongly. The helping verbs it needs, or nothing.
std::optional<std::string_view> explanation_conflict(Tense tense,
                                                     const std::vector<std::string_view>& verb) {
  // A break means the verb agrees with its tense and leads to nullopt; a return hands back the
  // wording for the fault message. Tenses under default need no particular helping verb.
  switch (tense) {
    case Tense::Future:
      if (begins_with_words(verb, {"will"}) || begins_with_words(verb, {"shall"})) break;
      return "\"will\" or \"shall\"";
    case Tense::PresentPerfect:
      if (begins_with_words(verb, {"have"}) || begins_with_words(verb, {"has"})) break;
      return "\"have\" or \"has\"";
    case Tense::PastPerfect:
      if (begins_with_words(verb, {"had"})) break;
      return "\"had\"";
    case Tense::FuturePerfect:
      if (begins_with_words(verb, {"will", "have"}) || begins_with_words(verb, {"shall", "have"}))
        break;
      return "\"will have\" or \"shall have\"";
    default:
      break;
  }
  return std::nullopt;
}

void check_sentence(std::string_view sentence, int line, std::vector<teacher::BankFault>& faults) {
  if (auto fault = teacher::length_fault(kSentencePart, sentence)) {
    faults.push_back({line, *fault});
    // One fault about length is enough: the line count below would only complain of the same text
    // again.
    return;
  }
  const std::optional<int> lines =
      shell::paragraph_line_count(sentence, kSentenceWidth, kSentenceBreaks);
  if (!lines) {
    faults.push_back({line, "the sentence has a word of more than " +
                                std::to_string(kSentenceWidth) +
                                " characters, wider than the screen: shorten it"});
  } else if (*lines > kSentenceMostLines) {
    faults.push_back({line, "the sentence takes " + std::to_string(*lines) +
                                " lines on the screen, which has room for " +
                                std::to_string(kSentenceMostLines) + ": shorten it"});
  }
}

// The verb's faults; its words when it can be checked against the sentence.
std::optional<std::vector<std::string_view>> check_verb(std::string_view verb, int line,
                                                        std::vector<teacher::BankFault>& faults) {
  // The checks stop at the first fault, so a verb gets at most one from here, and nullopt tells
  // check_bank to leave out the comparisons with sentence and tense.
  if (auto fault = teacher::length_fault(kVerbPart, verb)) {
    faults.push_back({line, *fault});
    return std::nullopt;
  }
  for (char c : verb) {
    if (!shell::pupils_can_type(c)) {
      faults.push_back({line, "pupils cannot type " + teacher::quoted(std::string_view(&c, 1)) +
                                  " in the verb " + teacher::quoted(verb) +
                                  ": write the verb without it"});
      return std::nullopt;
    }
  }
  if (const std::string lower = teacher::lower_cased(verb); lower != verb) {
    faults.push_back({line, "write the verb " + teacher::quoted(verb) +
                                " in lower case, as pupils type it: " + rt::latin1_to_utf8(lower)});
    return std::nullopt;
  }
  if (verb.find("  ") != std::string_view::npos) {
    faults.push_back(
        {line, "write one blank between the words of the verb " + teacher::quoted(verb)});
    return std::nullopt;
  }
  return verb_words(verb);
}

}  // namespace

CheckedBank check_bank(const teacher::BankText& text) {
  CheckedBank bank(text);
  std::vector<teacher::BankFault>& faults = bank.faults;
  for (const teacher::BankLine& entry : text.sentences) {
    const int line = entry.line;
    if (!teacher::has_fields(entry, 3, "sentence | verb | tense", faults)) continue;
    const std::string& sentence = entry.fields[0];
    const std::string& verb = entry.fields[1];
    // Remembered for each line, so that faults of earlier lines do not keep a good one out.
    const std::size_t faults_before = faults.size();

    check_sentence(sentence, line, faults);
    const auto words = check_verb(verb, line, faults);
    // An empty sentence has no words to match, and the verb would be blamed for it.
    if (words && !sentence.empty() && !stands_in_order(*words, sentence)) {
      faults.push_back({line, "the words of the verb " + teacher::quoted(verb) +
                                  " are not in the sentence in that order: copy them from the "
                                  "sentence"});
    }
    const std::string& tense_text = entry.fields[kTensePlace];
    const std::optional<Tense> tense = tense_of(tense_text);
    if (tense_text.empty()) {
      faults.push_back({line, "the tense is missing: write " + tense_name_list() + " " +
                                  teacher::place_on_line(kTensePlace)});
    } else if (!tense) {
      faults.push_back({line, "the tense " + teacher::quoted(tense_text) +
                                  " is not one of the six: write " + tense_name_list()});
    } else if (words) {
      if (auto needed = explanation_conflict(*tense, *words)) {
        // The name keeps its leading blank, which is why "in the" has none after it in the
        // message.
        std::string name(tense_name(*tense));
        faults.push_back({line, "the verb " + teacher::quoted(verb) + " does not begin with " +
                                    std::string(*needed) + ", as a verb in the" + name +
                                    " tense does: check the verb and its tense"});
      }
    }
    // No new fault also means that tense holds a value, since both a missing and an unknown tense
    // add one; *tense below relies on this.
    if (faults.size() == faults_before) {
      // The record is built from the copies in bank.texts, not from the entry's fields.
      // kept_sentence is used after the second emplace_back, so texts must be a container whose
      // references survive growth at the end, as those of std::deque do.
      const std::string& kept_sentence = bank.texts.emplace_back(sentence);
      const std::string& kept_verb = bank.texts.emplace_back(verb);
      bank.records.push_back({kept_sentence, kept_verb, *tense});
    }
  }
  return bank;
}

CheckedBank check_bank(const std::string& file) {
  return check_bank(file, teacher::kBankFileMostBytes, teacher::FaultsWanted::All);
}

CheckedBank check_bank(const std::string& file, std::uintmax_t first_bytes,
                       teacher::FaultsWanted wanted) {
  return check_bank(teacher::read_bank_file(file, first_bytes, wanted));
}

}  // namespace tense
