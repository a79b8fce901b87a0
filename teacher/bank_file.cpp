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

constexpr std::string_view kTitleKey = "title:";
constexpr std::string_view kBlanks = " \t";
constexpr char kFieldSeparator = '|';
constexpr char kComment = '#';
constexpr char kTab = '\t';
// What a title may hold and still show nothing: blanks, no-break blanks, soft hyphens.
constexpr std::string_view kShowsNothing = " \t\xA0\xAD";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

char lower_case(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && same_ignoring_case(text.substr(0, prefix.size()), prefix);
}

std::string code_point_name(char32_t code_point) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
  return name;
}

// The line in one-byte screen codes, tabs kept for the field split; nothing and a fault
// when a character has no one-byte code or no glyph.
std::optional<std::string> screen_codes_of(std::string_view utf8, int line,
                                           std::vector<BankFault>& faults) {
  std::string codes;
  bool shown = true;
  while (!utf8.empty()) {
    const std::string_view before = utf8;
    const std::optional<char32_t> code_point = rt::take_code_point(utf8);
    if (!code_point) {
      faults.push_back({line, "the line is not UTF-8 text (save the file as UTF-8)"});
      return std::nullopt;
    }
    if (*code_point == static_cast<char32_t>(kTab)) {
      codes.push_back(kTab);
      continue;
    }
    if (*code_point > 0xFF || !rt::has_glyph(static_cast<unsigned char>(*code_point))) {
      std::string what = "the character " + code_point_name(*code_point);
      // Shown too where it is a letter the teacher can find; a mark that steers the text
      // (right to left, zero width) is named only, or it would turn the message around.
      if (*code_point > 0xFF && !rt::is_invisible_steering(*code_point)) {
        what += " '" + std::string(before.substr(0, before.size() - utf8.size())) + "'";
      }
      faults.push_back({line, what + " cannot be shown on the screen"});
      shown = false;
      continue;
    }
    codes.push_back(static_cast<char>(*code_point));
  }
  if (!shown) return std::nullopt;
  return codes;
}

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

bool same_ignoring_case(std::string_view a, std::string_view b) {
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
  faults.push_back({entry.line, std::to_string(count) + (count == 1 ? " field" : " fields") +
                                    "; a line holds " + std::string(layout)});
  return false;
}

std::optional<std::string> length_fault(std::string_view name, std::string_view text,
                                        std::size_t most_characters, std::string_view place) {
  if (text.empty()) return "the " + std::string(name) + " is empty";
  if (text.size() <= most_characters) return std::nullopt;
  return "the " + std::string(name) + " has " + std::to_string(text.size()) +
         " characters; at most " + std::to_string(most_characters) + " fit " + std::string(place);
}

BankText read_bank_text(std::string_view utf8, TextEnd text_end, FaultsWanted wanted) {
  BankText bank;
  utf8 = rt::without_byte_order_mark(utf8);
  bool title_seen = false;
  std::size_t sentence_count = 0;
  int line = 0;
  while (!utf8.empty()) {
    if (wanted == FaultsWanted::First && !bank.faults.empty()) return bank;
    ++line;
    const auto end = utf8.find('\n');
    std::string_view raw = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);  // saved with CR LF

    const std::string_view content = trimmed(raw);
    if (content.empty() || content.front() == kComment) continue;
    const std::optional<std::string> codes = screen_codes_of(content, line, bank.faults);

    if (starts_with_ignoring_case(content, kTitleKey)) {
      if (title_seen) {
        bank.faults.push_back({line, "a second title line"});
        continue;
      }
      title_seen = true;
      if (!codes) continue;
      bank.title = std::string(trimmed(std::string_view(*codes).substr(kTitleKey.size())));
      if (bank.title.find_first_not_of(kShowsNothing) == std::string::npos) {
        bank.faults.push_back({line, "the title is empty"});
      } else if (bank.title.find(kTab) != std::string::npos) {
        bank.faults.push_back({line, "the title holds a tab; write blanks between its words"});
      } else if (bank.title.size() > kBankTitleMostCharacters) {
        bank.faults.push_back(
            {line, "the title has " + std::to_string(bank.title.size()) + " characters; at most " +
                       std::to_string(kBankTitleMostCharacters) + " fit the menu"});
      }
      continue;
    }
    if (!title_seen) {
      bank.faults.push_back({line,
                             "the bank must begin with its title line, such as "
                             "'title: Our own sentences'"});
      title_seen = true;  // told once; this line is read as a sentence all the same
    }
    ++sentence_count;
    if (sentence_count == kBankMostSentences + 1) {
      bank.faults.push_back({line, "more than " + std::to_string(kBankMostSentences) +
                                       " sentences; make two banks of it"});
    }
    if (!codes || sentence_count > kBankMostSentences) continue;
    BankLine sentence{line, fields_of(*codes)};
    for (const std::string& field : sentence.fields) {
      if (field.find(kTab) != std::string::npos) {
        bank.faults.push_back({line, "a tab inside a field cannot be shown on the screen"});
        break;
      }
    }
    bank.sentences.push_back(std::move(sentence));
  }
  bank.last_line = line;
  if (text_end == TextEnd::MoreFollows) {
    bank.to_the_end = false;
    return bank;
  }
  if (!title_seen) bank.faults.push_back({std::max(line, 1), "the title line is missing"});
  if (sentence_count < kBankFewestSentences) {
    bank.faults.push_back(
        {std::max(line, 1),
         std::to_string(sentence_count) + (sentence_count == 1 ? " sentence" : " sentences") +
             "; a lesson needs at least " + std::to_string(kBankFewestSentences)});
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
  if (error == std::errc::too_many_symbolic_link_levels) return refuse("a loop of symbolic links");
  if (error || !std::filesystem::exists(status)) return refuse("no such file");
  if (!std::filesystem::is_regular_file(status)) return refuse("not a plain file");
  const auto size = std::filesystem::file_size(file, error);
  if (error) return refuse("cannot be read: " + error.message());
  if (size > kBankFileMostBytes) {
    return refuse("larger than " + std::to_string(kBankFileMostBytes / 1024) +
                  " KiB, far more than a bank of " + std::to_string(kBankMostSentences) +
                  " sentences needs");
  }
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return refuse(std::string("cannot be read: ") + std::strerror(errno));
  const bool whole = first_bytes >= size;
  // One byte more than it had: a file that grew meanwhile is read no further than the limit.
  std::string bytes(static_cast<std::size_t>(whole ? size + 1 : first_bytes), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int read_error = errno;
      ::close(fd);
      return refuse(std::string("cannot be read: ") + std::strerror(read_error));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(std::min(got, static_cast<std::size_t>(size)));  // it may have shrunk meanwhile
  if (whole || got < first_bytes) return read_bank_text(bytes, TextEnd::FileEnds, wanted);
  // The line cut at the end of the look is left for the next, longer look.
  bytes.resize(bytes.rfind('\n') == std::string::npos ? 0 : bytes.rfind('\n') + 1);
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
  return file_name.size() > end.size() && file_name.ends_with(end);
}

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
  return "'" + rt::latin1_to_utf8(screen_text) + "'";
}

}  // namespace teacher
