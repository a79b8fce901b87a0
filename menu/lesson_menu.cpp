#include "menu/lesson_menu.h"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

#include "menu/menu_settings.h"
#include "runtime/core/keys.h"
#include "runtime/core/screen.h"
#include "runtime/core/text_grid.h"
#include "shell/paragraph_lines.h"

namespace menu {

namespace {

constexpr int kHeadingRow = 8;
constexpr int kFirstEntryRow = 10;
constexpr int kRowsBetweenEntries = 2;  // a blank row between two entries
// With a teacher's banks listed too, the entries follow each other without blank rows,
// the frame closes under the last one, and the help follows the frame.
constexpr int kRowsBetweenEntriesWithBanks = 0;
constexpr int kLastEntryRowWithBanks = 19;
constexpr std::size_t kBankFaultMostCharacters = 38;  // two rows, however the words break
constexpr int kNumberCol = 6;
constexpr int kTextCol = 9;
constexpr int kTextWidth = 28;  // lines wrap before column kTextCol + kTextWidth - 1
constexpr int kEntryLastCol = 36;
constexpr int kHighlightMarginPx = 4;  // the cyan rim of the highlight around the text
constexpr int kFrameLastRow = 17;
constexpr int kHelpRow = 20;
constexpr int kWindowKeysRow = 24;

constexpr std::string_view kHeading = "Choose a lesson";
constexpr std::string_view kLeaveText = "Leave";
// The keys, centred one line each under the frame.
constexpr std::array<std::string_view, 2> kHelpLines = {"Type a number, or move with the arrows",
                                                        "and press Enter.   Esc or Q leaves."};
constexpr std::string_view kWindowKeys = "Alt+Enter: full screen   Ctrl+M: sound";

// A word wider than an entry's line is cut, so that the entry's rows can be counted and
// no word is too long to print.
std::string with_words_cut(std::string_view text) {
  constexpr std::size_t kMostWord = kTextWidth - 2;
  std::string cut;
  std::size_t word = 0;
  for (char c : text) {
    word = c == ' ' ? 0 : word + 1;
    if (word < kMostWord) {
      cut.push_back(c);
    } else if (word == kMostWord) {
      cut += "~";
    }
  }
  return cut;
}

// "Seaside tenses (tense)"; a bank with faults shows its first, named by the file's name
// alone, as far as two rows go.
std::string bank_entry_text(const BankChoice& bank) {
  if (bank.check.faults.empty()) return bank.check.title + " (" + bank.program + ")";
  const std::string faults = teacher::describe_bank_faults(bank.file, bank.check.faults);
  std::string first = faults.substr(0, faults.find('\n'));
  if (first.rfind(bank.file, 0) == 0) {
    first.replace(0, bank.file.size(), std::filesystem::path(bank.file).filename().string());
  }
  const std::string shown = with_words_cut(teacher::screen_text_of(first));
  const std::size_t room = kBankFaultMostCharacters;
  return shown.size() <= room ? shown : shown.substr(0, room) + "...";
}

}  // namespace

std::vector<BankChoice> find_banks(std::span<const std::filesystem::path> folders,
                                   std::span<const LessonChoice> lessons) {
  std::vector<BankChoice> banks;
  for (const std::filesystem::path& folder : folders) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
      const std::string name = file.filename().string();
      for (const LessonChoice& lesson : lessons) {
        if (lesson.check_bank == nullptr || !teacher::is_bank_file_of(name, lesson.program)) {
          continue;
        }
        banks.push_back(
            {std::string(lesson.program), file.string(), lesson.check_bank(file.string())});
      }
    }
  }
  return banks;
}

LessonMenu::LessonMenu(rt::Console& console, std::span<const LessonChoice> lessons,
                       std::vector<BankChoice> banks, std::string results,
                       std::string results_fault, std::string notice)
    : con_(console),
      layout_(console, kLayout),
      lessons_(lessons),
      banks_(std::move(banks)),
      results_(std::move(results)),
      results_fault_(std::move(results_fault)),
      notice_(std::move(notice)) {}

void LessonMenu::run() {
  draw_screen();
  for (;;) {
    const std::string key = con_.wait_for_key();
    if (key == rt::kEscapeKey || key == "q" || key == "Q") return;
    const int count = static_cast<int>(entries_.size());
    const char number = con_.character_taken(
        key, [&](char c) { return entry_for_number_key(std::string_view(&c, 1)) >= 0; });
    if (number != 0) {
      const int chosen = entry_for_number_key(std::string_view(&number, 1));
      move_highlight(chosen);
      start_lesson(chosen);
    } else if (key == rt::kEnterKey) {
      start_lesson(highlighted_);
    } else if (rt::is_extended_key(key, rt::ScanCode::Up)) {
      move_highlight((highlighted_ + count - 1) % count);
    } else if (rt::is_extended_key(key, rt::ScanCode::Down)) {
      move_highlight((highlighted_ + 1) % count);
    }
  }
}

void LessonMenu::draw_screen() {
  con_.clear_screen();
  con_.set_screen();
  layout_.draw_title_picture();

  layout_.print_centred(kHeadingRow, kHeading);

  place_entries();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    draw_entry(entries_[i], static_cast<int>(i) == highlighted_);
  }
  const int frame_last_row = banks_.empty() ? kFrameLastRow : entries_.back().last_row + 1;
  layout_.draw_sentence_frame(frame_last_row);

  int row = banks_.empty() ? kHelpRow : frame_last_row + 2;
  for (const std::string_view help : kHelpLines) layout_.print_centred(row++, help);

  layout_.print_centred(kWindowKeysRow, kWindowKeys, shell::LineEnd::KeptOnLine);
  shell::show_results_fault(con_, results_fault_);
  if (!notice_.empty()) {
    constexpr int kNoticeCol = 2;  // the last row, as the results file's fault
    con_.locate(rt::kTextRows, kNoticeCol);
    con_.print_text(notice_.substr(0, rt::kTextCols - kNoticeCol), false);
  }
  con_.locate(1, 1);
  read_highlighted_line();
}

void LessonMenu::read_highlighted_line() {
  const Entry& entry = entries_[static_cast<std::size_t>(highlighted_)];
  con_.read_aloud().sentence(entry.number + ". " + entry.text);
}

// Each entry's text wrapped to the width, the rows it takes, a blank row between entries.
void LessonMenu::place_entries() {
  entries_.clear();
  int row = kFirstEntryRow;
  const auto add = [&](std::string_view text) {
    // The rows the text takes as print_paragraph wraps it; its words are cut to fit.
    const int lines =
        shell::paragraph_line_count(text, kTextWidth, kLayout.break_characters).value_or(1);
    Entry entry{" " + std::to_string(entries_.size() + 1), std::string(text), row, row + lines - 1};
    row =
        entry.last_row + (banks_.empty() ? kRowsBetweenEntries : kRowsBetweenEntriesWithBanks) + 1;
    entries_.push_back(std::move(entry));
  };
  for (const LessonChoice& lesson : lessons_) add(lesson.drills);
  // As many banks as the screen has rows for, the line to leave below them.
  std::vector<BankChoice> shown;
  for (BankChoice& bank : banks_) {
    add(bank_entry_text(bank));
    if (entries_.back().last_row >= kLastEntryRowWithBanks) {
      entries_.pop_back();
      break;
    }
    row = entries_.back().last_row + kRowsBetweenEntriesWithBanks + 1;
    shown.push_back(std::move(bank));
  }
  banks_ = std::move(shown);
  add(kLeaveText);
}

// The entry's rows, blank or on a cyan box, and its number and text over them.
void LessonMenu::draw_entry(const Entry& entry, bool highlighted) {
  // Entries without a blank row between them have no rim above and below: it would cover
  // the neighbour's letters.
  const int rim = banks_.empty() ? kHighlightMarginPx : 0;
  const int x1 = (kNumberCol - 2) * rt::kCellSize - kHighlightMarginPx;
  const int x2 = kEntryLastCol * rt::kCellSize + kHighlightMarginPx - 1;
  const int y1 = (entry.first_row - 1) * rt::kCellSize - rim;
  const int y2 = entry.last_row * rt::kCellSize + rim - 1;
  con_.draw_line(x1, y1, x2, y2, highlighted ? rt::kCyan : rt::kBlack, rt::LineKind::FilledBox);
  // Blank cells first, so the box shows as an even rim around the text.
  const std::string blanks(static_cast<std::size_t>(kEntryLastCol - kNumberCol + 2), ' ');
  for (int row = entry.first_row; row <= entry.last_row; ++row) {
    con_.locate(row, kNumberCol - 1);
    con_.print_text(blanks, false);
  }
  con_.locate(entry.first_row, kNumberCol - 1);
  con_.print_text(entry.number, false);
  layout_.print_paragraph({.text = entry.text,
                           .row = entry.first_row,
                           .left = kTextCol,
                           .width = kTextWidth,
                           .spacing = shell::Spacing::Single});
}

void LessonMenu::move_highlight(int to) {
  if (to == highlighted_) return;
  draw_entry(entries_[static_cast<std::size_t>(highlighted_)], false);
  highlighted_ = to;
  draw_entry(entries_[static_cast<std::size_t>(highlighted_)], true);
  con_.locate(1, 1);
  read_highlighted_line();
}

int LessonMenu::entry_for_number_key(std::string_view key) const {
  if (key.size() != 1 || key[0] < '1' || key[0] > '9') return -1;
  const int entry = key[0] - '1';
  return entry < static_cast<int>(entries_.size()) ? entry : -1;
}

void LessonMenu::start_lesson(int entry) {
  const auto lesson_count = static_cast<int>(lessons_.size());
  const auto bank_count = static_cast<int>(banks_.size());
  std::vector<std::string> arguments;
  if (!results_.empty()) arguments = {"--results", results_};
  if (entry < lesson_count) {
    con_.run_program(lessons_[static_cast<std::size_t>(entry)].program, std::move(arguments));
  }
  if (entry < lesson_count + bank_count) {
    const BankChoice& bank = banks_[static_cast<std::size_t>(entry - lesson_count)];
    if (bank.check.faults.empty()) {
      arguments.insert(arguments.begin(), {"--bank", bank.file});
      con_.run_program(bank.program, std::move(arguments));
    }
    con_.beep();  // a bank with faults cannot be started: its line tells why
    return;
  }
  throw rt::ProgramExit{rt::ProgramExit::Kind::Quit, {}};  // the line to leave
}

}  // namespace menu
