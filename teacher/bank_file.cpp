/*
 * Reads a bank, a UTF-8 text of one title line and sentences split by "|", and gathers what is
 * wrong with it as faults worded for the teacher. read_bank_file checks the path, reads the bytes
 * up to a limit and hands them to read_bank_text, which trims each line, turns it into one-byte
 * screen codes and splits it into fields. Faults collect in a list beside the text, so a bank is
 * fit for use only when that list is empty; describe_bank_faults sorts and prints it. Once
 * converted, a text has one byte per character, so its size is its length on the screen.
 */
#include "teacher/bank_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>

#include "runtime/core/font.h"
#include "runtime/core/utf8.h"

namespace teacher {
namespace {

// Written in small letters, but matched whatever the case, so "Title:" opens a title line too.
constexpr std::string_view kTitleKey = "title:";
constexpr std::string_view kBlanks = " \t";
constexpr char kFieldSeparator = '|';
constexpr char kComment = '#';
constexpr char kTab = '\t';
// What a title may hold and still show nothing: blanks, no-break blanks, soft hyphens.
constexpr std::string_view kShowsNothing = " \t\xA0\xAD";
constexpr std::string_view kTitleExample = "\"title: Our own sentences\"";
// How much of the line before an invisible character a fault shows, to find it by.
constexpr std::size_t kShownBefore = 20;
constexpr unsigned char kFirstLatinCapital = 0xC0;  // À
constexpr unsigned char kLastLatinCapital = 0xDE;   // Þ
constexpr unsigned char kTimesSign = 0xD7;          // ×, between the capitals

// The result points into the text it was given. A no-break blank is not trimmed, which is why the
// title has a further test of its own.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// In the one-byte codes a small letter stands 32 above its capital, for accented letters too: 0xC0
// becomes 0xE0. The times sign lies among the capitals but has no small form, so it stays as it
// is.
char lower_case(char c) {
  const auto code = static_cast<unsigned char>(c);
  const bool latin_capital =
      code >= kFirstLatinCapital && code <= kLastLatinCapital && code != kTimesSign;
  return (c >= 'A' && c <= 'Z') || latin_capital ? static_cast<char>(code + ('a' - 'A')) : c;
}

std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Where an invisible character stands: after the last words before it on the line.
std::string invisible_fault(std::string_view codes_before) {
  std::string what = "the line holds an invisible character that the screen cannot show, ";
  if (codes_before.find_first_not_of(" \t") == std::string_view::npos) {
    return what + "at its start: delete it (type the line again)";
  }
  // Keeps the last 20 characters, then drops the word that was cut. "The children are singing
  // loudly" shrinks to "n are singing loudly" and then to "are singing loudly".
  if (codes_before.size() > kShownBefore) {
    codes_before.remove_prefix(codes_before.size() - kShownBefore);
    const auto word_start = codes_before.find(' ');  // whole words only
    if (word_start != std::string_view::npos) codes_before.remove_prefix(word_start + 1);
  }
  return what + "after " + quoted(codes_before) + ": delete it (type that part again)";
}

// The line in one-byte screen codes, tabs kept for the field split; nothing and a fault
// when a character has no one-byte code or no glyph.
std::optional<std::string> screen_codes_of(std::string_view utf8, int line,
                                           std::vector<BankFault>& faults) {
  std::string codes;
  bool shown = true;
  while (!utf8.empty()) {
    // take_code_point moves utf8 past the character, so the bytes by which this older view is
    // longer are the character as the teacher wrote it.
    const std::string_view before = utf8;
    const std::optional<char32_t> code_point = rt::take_code_point(utf8);
    if (!code_point) {
      faults.push_back(
          {line,
           "the line is not UTF-8 text: save the file again, choosing UTF-8 as its encoding"});
      // Nothing after a broken sequence can be relied on, so the rest of the line is not looked
      // at.
      return std::nullopt;
    }
    // Let through before the glyph test: a tab beside a "|" is trimmed away later, and one between
    // words gets a fault of its own from read_bank_text.
    if (*code_point == static_cast<char32_t>(kTab)) {
      codes.push_back(kTab);
      continue;
    }
    if (*code_point > 0xFF || !rt::has_glyph(static_cast<unsigned char>(*code_point))) {
      // Shown where it is a letter the teacher can find; a mark that steers the text
      // (right to left, zero width) or a control is found by the words before it, or it
      // would turn the message around.
      if (*code_point > 0xFF && !rt::is_invisible_steering(*code_point)) {
        faults.push_back({line, "the screen cannot show \"" +
                                    std::string(before.substr(0, before.size() - utf8.size())) +
                                    "\": write the line without it"});
      } else {
        faults.push_back({line, invisible_fault(codes)});
      }
      // The loop goes on, so that one pass tells the teacher of every such character on the line.
      shown = false;
      continue;
    }
    codes.push_back(static_cast<char>(*code_point));
  }
  if (!shown) return std::nullopt;
  return codes;
}

// Why a file cannot be read: the system's reason, after what to do about the usual one.
std::string unreadable_fault(int error_number) {
  if (error_number == EACCES || error_number == EPERM) {
    return "you may not read this file: ask whoever looks after the computer to let you "
           "read it (" +
           std::string(std::strerror(error_number)) + ")";
  }
  return "the file cannot be read (" + std::string(std::strerror(error_number)) + ")";
}

// A line with n bars gives n + 1 fields, and an empty part stays as an empty field: "a||b" gives
// "a", "" and "b". The result is never empty, which has_fields counts on.
std::vector<std::string> fields_of(std::string_view line_codes) {
  std::vector<std::string> fields;
  for (;;) {
    const auto bar = line_codes.find(kFieldSeparator);
    fields.emplace_back(trimmed(line_codes.substr(0, bar)));
    if (bar == std::string_view::npos) break;
    line_codes.remove_prefix(bar + 1);
  }
  return fields;
}

}  // namespace

std::string place_on_line(std::size_t place) {
  constexpr std::string_view kOrdinals[] = {"first", "second", "third", "fourth", "fifth"};
  // Place 0 is the part before the first bar, and place n the part after the nth: 2 gives index 1,
  // "after the second". From place 6 on, the list has run out and the text says "last".
  const std::size_t bar = place == 0 ? 0 : place - 1;
  const std::string ordinal(bar < std::size(kOrdinals) ? kOrdinals[bar] : "last");
  return std::string(place == 0 ? "before" : "after") + " the " + ordinal + " \"|\"";
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && same_ignoring_case(text.substr(0, prefix.size()), prefix);
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  // Equal sizes are needed before the loop, which uses the same index for both texts.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower_case(a[i]) != lower_case(b[i])) return false;
  }
  return true;
}

bool has_fields(const BankLine& entry, std::size_t field_count, std::string_view layout,
                std::vector<BankFault>& faults) {
  const std::size_t count = entry.fields.size();
  if (count == field_count) return true;
  const std::string how = ": write it as " + std::string(layout);
  // One field means that no bar was found, which gets a plainer message than a count of parts.
  faults.push_back({entry.line, count == 1
                                    ? "the line has no \"|\"" + how
                                    : "the line has " + std::to_string(count) + " parts, not " +
                                          std::to_string(field_count) + how});
  return false;
}

// Returns nothing when the part fits. The text must already be in screen codes: in UTF-8 an
// accented letter would count as two characters.
std::optional<std::string> length_fault(const BankPart& part, std::string_view text) {
  const std::string name(part.name);
  if (text.empty()) {
    return "the " + name + " is missing: write it " + place_on_line(part.place);
  }
  if (text.size() <= part.most_characters) return std::nullopt;
  // The part in place 0 can be shortened as it stands; for a later part the advice is to choose
  // another sentence.
  return "the " + name + " has " + std::to_string(text.size()) + " characters, and " +
         std::string(part.shown_on) + " has room for " + std::to_string(part.most_characters) +
         (part.place == 0 ? ": shorten it" : ": choose a sentence with a shorter " + name);
}

std::string lower_cased(std::string_view screen_text) {
  std::string lower(screen_text);
  for (char& c : lower) c = lower_case(c);
  return lower;
}

BankText read_bank_text(std::string_view utf8, TextEnd text_end, FaultsWanted wanted) {
  BankText bank;
  utf8 = rt::without_byte_order_mark(utf8);
  bool title_seen = false;
  std::size_t sentence_count = 0;
  int line = 0;
  while (!utf8.empty()) {
    // Looked at between lines only, so even First can bring several faults from one line. This
    // return comes before last_line is set.
    if (wanted == FaultsWanted::First && !bank.faults.empty()) return bank;
    // Counted before blank and comment lines are skipped, so the number agrees with the one the
    // teacher's editor shows.
    ++line;
    const auto end = utf8.find('\n');
    std::string_view raw = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);  // saved with CR LF

    const std::string_view content = trimmed(raw);
    // Only a "#" at the start of the trimmed line makes a comment; further on it is part of the
    // text.
    if (content.empty() || content.front() == kComment) continue;
    const std::optional<std::string> codes = screen_codes_of(content, line, bank.faults);

    // Tested on the UTF-8 text, since the codes are missing when a character cannot be shown, and
    // such a line must still be known as the title. The key is plain ASCII, so its length is the
    // same in the codes, where it is cut off below.
    if (starts_with_ignoring_case(content, kTitleKey)) {
      if (title_seen) {
        bank.faults.push_back(
            {line, "a second title line: a bank has one title, so delete this line or the first"});
        continue;
      }
      // Set even when the title itself is faulty, or the next sentence would bring a second fault
      // about a missing title.
      title_seen = true;
      if (!codes) continue;
      bank.title = std::string(trimmed(std::string_view(*codes).substr(kTitleKey.size())));
      if (bank.title.find_first_not_of(kShowsNothing) == std::string::npos) {
        bank.faults.push_back(
            {line, "the title is empty: write the bank's name after \"title:\", such as " +
                       std::string(kTitleExample)});
      } else if (bank.title.find(kTab) != std::string::npos) {
        bank.faults.push_back({line, "the title holds a tab: write blanks between its words"});
      } else if (bank.title.size() > kBankTitleMostCharacters) {
        bank.faults.push_back({line, "the title has " + std::to_string(bank.title.size()) +
                                         " characters, and the menu has room for " +
                                         std::to_string(kBankTitleMostCharacters) +
                                         ": shorten it"});
      }
      continue;
    }
    if (!title_seen) {
      bank.faults.push_back(
          {line, "the bank must begin with its title line, such as " + std::string(kTitleExample)});
      title_seen = true;  // told once; this line is read as a sentence all the same
    }
    // Counts a line before its codes are looked at, so one with an unshowable character does not
    // also make the bank seem too short. The stored sentences can therefore be fewer than the
    // count.
    ++sentence_count;
    // Equality and not "greater than", so the fault is told once, at the first sentence too many.
    if (sentence_count == kBankMostSentences + 1) {
      bank.faults.push_back({line, "more than " + std::to_string(kBankMostSentences) +
                                       " sentences, the most a bank holds: make two banks of it"});
    }
    if (!codes || sentence_count > kBankMostSentences) continue;
    BankLine sentence{line, fields_of(*codes)};
    // The fields are trimmed, so a tab found here stands between words. One fault is enough for
    // the line, and the sentence is stored all the same.
    for (const std::string& field : sentence.fields) {
      if (field.find(kTab) != std::string::npos) {
        bank.faults.push_back(
            {line, "a tab between words cannot be shown on the screen: write a blank instead"});
        break;
      }
    }
    bank.sentences.push_back(std::move(sentence));
  }
  bank.last_line = line;
  // A text that goes on cannot yet be blamed for a missing title or too few sentences, so those
  // two checks are left out.
  if (text_end == TextEnd::MoreFollows) {
    bank.to_the_end = false;
    return bank;
  }
  if (!title_seen) {
    bank.faults.push_back({std::max(line, 1),
                           "the title line is missing: begin the bank with a "
                           "line such as " +
                               std::string(kTitleExample)});
  }
  if (sentence_count < kBankFewestSentences) {
    bank.faults.push_back(
        {std::max(line, 1), counted(sentence_count, "sentence", "sentences") +
                                ", and a lesson needs " + std::to_string(kBankFewestSentences) +
                                ": add " + std::to_string(kBankFewestSentences - sentence_count) +
                                " more"});
  }
  return bank;
}

BankText read_bank_file(const std::filesystem::path& file, std::uintmax_t first_bytes,
                        FaultsWanted wanted) {
  BankText unreadable;
  const auto refuse = [&unreadable](std::string what) {
    unreadable.faults.push_back({0, std::move(what)});
    return unreadable;
  };
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  // Must come before the next test, which would report a circle of links as a missing file.
  if (error == std::errc::too_many_symbolic_link_levels) {
    return refuse(
        "the file is a link that leads round in a circle, never to a bank: "
        "link it to the bank file itself");
  }
  if (error || !std::filesystem::exists(status)) {
    return refuse("there is no such file: check its name and its folder");
  }
  if (std::filesystem::is_directory(status)) {
    return refuse("this is a folder, not a bank: name the bank file inside it");
  }
  // Refused before it is opened, because opening a named pipe for reading would wait until
  // something writes to it.
  if (!std::filesystem::is_regular_file(status)) {
    return refuse("this is not a text file: a bank is a text file saved by an editor");
  }
  const auto size = std::filesystem::file_size(file, error);
  if (error) return refuse(unreadable_fault(error.value()));
  // Checked before the buffer is made, as the buffer takes its size from the file.
  if (size > kBankFileMostBytes) {
    return refuse("the file is far larger than a bank of " + std::to_string(kBankMostSentences) +
                  " sentences: is it the right file?");
  }
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return refuse(unreadable_fault(errno));
  // With a file of 3000 bytes and a look of 4096, the whole is wanted and the buffer holds 3001;
  // with a look of 1024 it holds 1024.
  const bool whole = first_bytes >= size;
  // One byte more than it had: a file that grew meanwhile is read no further than the limit.
  std::string bytes(static_cast<std::size_t>(whole ? size + 1 : first_bytes), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    // One read may bring less than was asked for, so the loop goes on until the buffer is full or
    // the file ends.
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Kept first, because close may change errno.
      const int read_error = errno;
      ::close(fd);
      return refuse(unreadable_fault(read_error));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(std::min(got, static_cast<std::size_t>(size)));  // it may have shrunk meanwhile
  // Fewer bytes than the look asked for means that the end was reached after all, so the checks on
  // the whole bank apply.
  if (whole || got < first_bytes) return read_bank_text(bytes, TextEnd::FileEnds, wanted);
  // The line cut at the end of the look is left for the next, longer look.
  bytes.resize(bytes.rfind('\n') == std::string::npos ? 0 : bytes.rfind('\n') + 1);
  // "title: A\none|tw" is cut to its first line here. A look without any line end leaves an empty
  // text, and with MoreFollows that is no fault.
  return read_bank_text(bytes, TextEnd::MoreFollows, wanted);
}

std::string describe_bank_faults(const std::string& file_name, std::vector<BankFault> faults) {
  std::stable_sort(faults.begin(), faults.end(),
                   [](const BankFault& a, const BankFault& b) { return a.line < b.line; });
  std::string text;
  const std::size_t listed = std::min(faults.size(), kFaultsListed);
  for (std::size_t i = 0; i < listed; ++i) {
    text += file_name;
    if (faults[i].line > 0) text += ':' + std::to_string(faults[i].line);
    text += ": " + faults[i].what + '\n';
  }
  if (faults.size() > listed) {
    text += file_name + ": " + std::to_string(faults.size() - listed) + " more faults\n";
  }
  return text;
}

// The words point into the sentence, which must outlive them. Punctuation goes from both ends
// only: "(can't)," gives "can't", and a piece such as "..." gives no word.
std::vector<std::string_view> sentence_words(std::string_view sentence) {
  constexpr std::string_view kPunctuation = ".,;:!?\"()[]{}`'";
  std::vector<std::string_view> words;
  while (!sentence.empty()) {
    const auto start = sentence.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    sentence.remove_prefix(start);
    const auto end = sentence.find(' ');
    std::string_view word = sentence.substr(0, end);
    sentence.remove_prefix(end == std::string_view::npos ? sentence.size() : end);
    const auto first = word.find_first_not_of(kPunctuation);
    if (first == std::string_view::npos) continue;
    const auto last = word.find_last_not_of(kPunctuation);
    words.push_back(word.substr(first, last - first + 1));
  }
  return words;
}

bool is_bank_file_of(std::string_view file_name, std::string_view program) {
  const std::string end = "." + std::string(program) + ".txt";
  // Longer and not equal, so a name needs something before the ending: "verbs.tense.txt" belongs
  // to "tense", ".tense.txt" does not.
  return file_name.size() > end.size() && file_name.ends_with(end);
}

// Puts "?" for what cannot be shown instead of reporting a fault, so there is a text to show in
// any case.
std::string screen_text_of(std::string_view utf8) {
  std::string codes;
  while (!utf8.empty()) {
    const std::optional<char32_t> code_point = rt::take_code_point(utf8);
    const bool shown =
        code_point && *code_point <= 0xFF && rt::has_glyph(static_cast<unsigned char>(*code_point));
    codes.push_back(shown ? static_cast<char>(*code_point) : '?');
  }
  return codes;
}

std::string quoted(std::string_view screen_text) {
  // Messages are UTF-8, so the one-byte codes are turned back before they are joined in.
  return "\"" + rt::latin1_to_utf8(screen_text) + "\"";
}

}  // namespace teacher
