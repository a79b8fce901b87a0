#include "menu/lesson_menu.h"

#include <algorithm>
#include <array>
#include <string>

#include "menu/bank_file_check.h"
#include "menu/menu_settings.h"
#include "menu/page_screens.h"
#include "runtime/core/keys.h"
#include "runtime/core/screen.h"
#include "runtime/core/text_grid.h"
#include "shell/paragraph_lines.h"

namespace menu {

namespace {

constexpr int kHeadingRow = 8;
constexpr int kFirstEntryRow = 10;
constexpr int kRowsBetweenEntries = 2;  // blank rows between two entries
constexpr int kFrameLastRow = 17;
constexpr int kHelpRow = 20;
// With a teacher's banks listed too, one blank row between entries, which still holds the
// highlight's rim; the list scrolls in the rows down to kLastEntryRowWithBanks, the marks
// of more lines above and below it on rows of their own, clear of the rim.
constexpr int kHeadingRowWithBanks = 7;
constexpr int kRowsBetweenEntriesWithBanks = 1;
constexpr int kLastEntryRowWithBanks = 18;
constexpr int kMoreAboveRow = 8;
constexpr int kMoreBelowRow = 20;
constexpr int kFrameLastRowWithBanks = 20;
constexpr int kHelpRowWithBanks = 22;
constexpr int kNumberCol = 6;
constexpr int kTextCol = 9;
constexpr int kTextWidth = 28;  // lines wrap before column kTextCol + kTextWidth - 1
constexpr int kEntryLastCol = 36;
constexpr int kHighlightMarginPx = 4;  // the cyan rim of the highlight around the text
constexpr int kWindowKeysRow = 24;
constexpr int kListFirstCol = 2;  // inside the frame
constexpr int kListLastCol = rt::kTextCols - 1;

constexpr std::string_view kHeading = "Choose a lesson";
constexpr std::string_view kLeaveText = "Leave";
constexpr std::string_view kMoreAbove = "more above";
constexpr std::string_view kMoreBelow = "more below";
// A bank's line when it cannot be used: the file's name, which the teacher mends.
constexpr std::string_view kFaultsPrefix = "Faults in ";
constexpr std::string_view kMisnamedPrefix = "Wrong name: ";
constexpr std::string_view kFolderPrefix = "Folder not used: ";
// The last line when the folders hold more files than the list takes.
constexpr std::string_view kOneNotListedText = " more file, not listed";
constexpr std::string_view kMoreNotListedText = " more files, not listed";
// The keys, centred one line each under the frame.
constexpr std::array<std::string_view, 2> kHelpLines = {"Type a number, or move with the arrows",
                                                        "and press Enter.   Esc or Q leaves."};
constexpr std::string_view kWindowKeys = "Alt+Enter: full screen   Ctrl+M: sound";

// "Seaside tenses (tense)"; a bank that cannot be used shows its file's name, cut to the
// one line a bank has.
std::string bank_entry_text(const ListedBank& bank) {
  if (bank.kind == ListedKind::FilesNotListed) {
    return std::to_string(bank.not_listed) +
           std::string(bank.not_listed == 1 ? kOneNotListedText : kMoreNotListedText);
  }
  if (bank.ready) return bank.title + " (" + bank.program + ")";
  constexpr std::size_t kMost = kTextWidth - 1;
  std::filesystem::path named(bank.file);
  if (!named.has_filename()) named = named.parent_path();  // a folder given as "banks/"
  const std::string_view prefix = bank.kind == ListedKind::Folder ? kFolderPrefix
                                  : bank.program.empty()          ? kMisnamedPrefix
                                                                  : kFaultsPrefix;
  std::string text = std::string(prefix) + teacher::screen_text_of(named.filename().string());
  return text.size() <= kMost ? text : text.substr(0, kMost - 1) + "~";
}

}  // namespace

LessonMenu::LessonMenu(rt::Console& console, std::span<const LessonChoice> lessons,
                       std::vector<ListedBank> banks, std::string results,
                       std::string results_fault, std::string notice)
    : con_(console),
      layout_(console, kLayout),
      lessons_(lessons),
      banks_(std::move(banks)),
      results_(std::move(results)),
      results_fault_(std::move(results_fault)),
      notice_(std::move(notice)) {
  place_entries();
}

void LessonMenu::run() {
  draw_screen();
  for (;;) {
    const std::string key = con_.wait_for_key();
    if (key == rt::kEscapeKey || key == "q" || key == "Q") return;
    const int count = static_cast<int>(entries_.size());
    // A page of lines: as many as are shown, less the one kept in sight.
    const int page = std::max(1, static_cast<int>(shown_.size()) - 1);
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
    } else if (rt::is_extended_key(key, rt::ScanCode::PageUp)) {
      move_highlight(std::max(0, highlighted_ - page));
    } else if (rt::is_extended_key(key, rt::ScanCode::PageDown)) {
      move_highlight(std::min(count - 1, highlighted_ + page));
    }
  }
}

void LessonMenu::draw_screen() {
  con_.clear_screen();
  con_.set_screen();
  layout_.draw_title_picture();

  layout_.print_centred(banks_.empty() ? kHeadingRow : kHeadingRowWithBanks, kHeading);

  draw_list();
  layout_.draw_sentence_frame(banks_.empty() ? kFrameLastRow : kFrameLastRowWithBanks);

  int row = banks_.empty() ? kHelpRow : kHelpRowWithBanks;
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
  const Shown* shown = shown_entry(highlighted_);
  const Entry& entry = entries_[static_cast<std::size_t>(highlighted_)];
  con_.read_aloud().sentence((shown ? shown->number : std::string()) + ". " + entry.text);
}

// Each entry's text and the rows it takes as print_paragraph wraps it to the width.
void LessonMenu::place_entries() {
  entries_.clear();
  const auto add = [&](std::string_view text) {
    const int lines =
        shell::paragraph_line_count(text, kTextWidth, kLayout.break_characters).value_or(1);
    entries_.push_back({std::string(text), lines});
  };
  for (const LessonChoice& lesson : lessons_) add(lesson.drills);
  for (const ListedBank& bank : banks_) add(bank_entry_text(bank));
  add(kLeaveText);
  place_shown();
}

void LessonMenu::place_shown() {
  shown_.clear();
  const int gap = banks_.empty() ? kRowsBetweenEntries : kRowsBetweenEntriesWithBanks;
  // Without banks every entry fits; with them, as many as the rows down to the last hold.
  const int last_row = banks_.empty() ? rt::kTextRows : kLastEntryRowWithBanks;
  int row = kFirstEntryRow;
  for (int i = first_shown_; i < static_cast<int>(entries_.size()); ++i) {
    const int rows = entries_[static_cast<std::size_t>(i)].rows;
    if (row + rows - 1 > last_row && !shown_.empty()) break;
    shown_.push_back({i, " " + std::to_string(shown_.size() + 1), row, row + rows - 1});
    row += rows + gap;
  }
}

void LessonMenu::draw_list() {
  if (!banks_.empty()) {
    // The list's rows blanked, the rims between them too, and the marks, right-aligned
    // with the highlight's end.
    const std::string blanks(static_cast<std::size_t>(kListLastCol - kListFirstCol + 1), ' ');
    con_.draw_line((kListFirstCol - 1) * rt::kCellSize, (kMoreAboveRow - 1) * rt::kCellSize,
                   kListLastCol * rt::kCellSize - 1, kMoreBelowRow * rt::kCellSize - 1, rt::kBlack,
                   rt::LineKind::FilledBox);
    for (int row = kMoreAboveRow; row <= kMoreBelowRow; ++row) {
      con_.locate(row, kListFirstCol);
      con_.print_text(blanks, false);
    }
    const int mark_col = kEntryLastCol - static_cast<int>(kMoreAbove.size()) + 1;
    if (first_shown_ > 0) layout_.print_at(kMoreAboveRow, mark_col, kMoreAbove);
    if (shown_.back().entry + 1 < static_cast<int>(entries_.size())) {
      layout_.print_at(kMoreBelowRow, mark_col, kMoreBelow);
    }
  }
  for (const Shown& shown : shown_) draw_entry(shown, shown.entry == highlighted_);
}

// The entry's rows, blank or on a cyan box, and its number and text over them.
void LessonMenu::draw_entry(const Shown& shown, bool highlighted) {
  const int x1 = (kNumberCol - 2) * rt::kCellSize - kHighlightMarginPx;
  const int x2 = kEntryLastCol * rt::kCellSize + kHighlightMarginPx - 1;
  const int y1 = (shown.first_row - 1) * rt::kCellSize - kHighlightMarginPx;
  const int y2 = shown.last_row * rt::kCellSize + kHighlightMarginPx - 1;
  con_.draw_line(x1, y1, x2, y2, highlighted ? rt::kCyan : rt::kBlack, rt::LineKind::FilledBox);
  // Blank cells first, so the box shows as an even rim around the text.
  const std::string blanks(static_cast<std::size_t>(kEntryLastCol - kNumberCol + 2), ' ');
  for (int row = shown.first_row; row <= shown.last_row; ++row) {
    con_.locate(row, kNumberCol - 1);
    con_.print_text(blanks, false);
  }
  con_.locate(shown.first_row, kNumberCol - 1);
  con_.print_text(shown.number, false);
  layout_.print_paragraph({.text = entries_[static_cast<std::size_t>(shown.entry)].text,
                           .row = shown.first_row,
                           .left = kTextCol,
                           .width = kTextWidth,
                           .spacing = shell::Spacing::Single});
}

const LessonMenu::Shown* LessonMenu::shown_entry(int entry) const {
  for (const Shown& shown : shown_) {
    if (shown.entry == entry) return &shown;
  }
  return nullptr;
}

void LessonMenu::move_highlight(int to) {
  if (to == highlighted_) return;
  const int was = highlighted_;
  highlighted_ = to;
  if (const Shown* shown = shown_entry(to)) {
    draw_entry(*shown_entry(was), false);
    draw_entry(*shown, true);
  } else {
    // Scrolled as little as brings the line into sight.
    if (to < first_shown_) {
      first_shown_ = to;
      place_shown();
    }
    while (shown_entry(to) == nullptr) {
      ++first_shown_;
      place_shown();
    }
    draw_list();
  }
  con_.locate(1, 1);
  read_highlighted_line();
}

int LessonMenu::entry_for_number_key(std::string_view key) const {
  if (key.size() != 1 || key[0] < '1' || key[0] > '9') return -1;
  const auto line = static_cast<std::size_t>(key[0] - '1');
  return line < shown_.size() ? shown_[line].entry : -1;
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
    const ListedBank& bank = banks_[static_cast<std::size_t>(entry - lesson_count)];
    if (bank.kind == ListedKind::FilesNotListed) {
      con_.beep();  // nothing to start: the line only counts
      return;
    }
    if (bank.kind == ListedKind::Folder) {
      show_faults(bank.fault + "\n", FaultsOf::Folder);
      return;
    }
    const std::string name = std::filesystem::path(bank.file).filename().string();
    const auto lesson = std::find_if(lessons_.begin(), lessons_.end(), [&](const LessonChoice& l) {
      return l.program == bank.program;
    });
    if (lesson == lessons_.end() || lesson->check_bank == nullptr) {
      show_faults(teacher::describe_bank_faults(name, {{0, misnamed_bank_fault(lessons_)}}),
                  FaultsOf::FileName);
      return;
    }
    // Checked whole now, whatever the list found: the file may have changed since.
    const teacher::CheckedBank<> checked =
        lesson->check_bank(bank.file, teacher::kBankFileMostBytes, teacher::FaultsWanted::All);
    if (!checked.faults.empty()) {
      show_faults(teacher::describe_bank_faults(name, checked.faults), FaultsOf::Sentences);
      return;
    }
    arguments.insert(arguments.begin(), {"--bank", bank.file});
    con_.run_program(bank.program, std::move(arguments));
  }
  throw rt::ProgramExit{rt::ProgramExit::Kind::Quit, {}};  // the line to leave
}

// The bank's faults on a screen of their own; a key comes back to the menu as it was.
void LessonMenu::show_faults(const std::string& faults, FaultsOf of) {
  con_.beep();
  show_bank_faults(con_, faults, FaultsEnd::KeyGoesOn, of);
  draw_screen();
}

}  // namespace menu
