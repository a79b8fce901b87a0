#include "menu/lesson_menu.h"

#include <array>
#include <string>

#include "menu/menu_settings.h"
#include "runtime/core/keys.h"
#include "runtime/core/screen.h"
#include "runtime/core/text_grid.h"

namespace menu {

namespace {

constexpr int kHeadingRow = 8;
constexpr int kFirstEntryRow = 10;
constexpr int kRowsBetweenEntries = 2;  // a blank row between two entries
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

}  // namespace

LessonMenu::LessonMenu(rt::Console& console, std::span<const LessonChoice> lessons)
    : shell::Lesson(console, menu_settings()), lessons_(lessons) {}

void LessonMenu::run() {
  draw_screen();
  for (;;) {
    const std::string key = wait_for_key();
    if (key == rt::kEscapeKey || key == "q" || key == "Q") return;
    const int count = static_cast<int>(entries_.size());
    if (const int chosen = entry_for_number_key(key); chosen >= 0) {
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
  show_title_picture();

  print_centred(kHeadingRow, kHeading);

  place_entries();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    draw_entry(entries_[i], static_cast<int>(i) == highlighted_);
  }
  draw_sentence_frame(kFrameLastRow);

  int row = kHelpRow;
  for (const std::string_view help : kHelpLines) print_centred(row++, help);

  print_centred(kWindowKeysRow, kWindowKeys, shell::LineEnd::KeptOnLine);
  con_.locate(1, 1);
}

// Each entry's text wrapped to the width, the rows it takes, a blank row between entries.
void LessonMenu::place_entries() {
  entries_.clear();
  int row = kFirstEntryRow;
  const auto add = [&](std::string_view text) {
    Entry entry{" " + std::to_string(entries_.size() + 1), std::string(text), row, row};
    // The rows the wrapped text will take: the same breaks print_paragraph makes.
    std::string rest(text);
    while (static_cast<int>(rest.size()) >= kTextWidth) {
      const auto last_break = rest.rfind(' ', kTextWidth - 1);
      if (last_break == std::string::npos) break;
      rest.erase(0, last_break + 1);
      ++entry.last_row;
    }
    row = entry.last_row + kRowsBetweenEntries + 1;
    entries_.push_back(std::move(entry));
  };
  for (const LessonChoice& lesson : lessons_) add(lesson.drills);
  add(kLeaveText);
}

// The entry's rows, blank or on a cyan box, and its number and text over them.
void LessonMenu::draw_entry(const Entry& entry, bool highlighted) {
  const int x1 = (kNumberCol - 2) * rt::kCellSize - kHighlightMarginPx;
  const int x2 = kEntryLastCol * rt::kCellSize + kHighlightMarginPx - 1;
  const int y1 = (entry.first_row - 1) * rt::kCellSize - kHighlightMarginPx;
  const int y2 = entry.last_row * rt::kCellSize + kHighlightMarginPx - 1;
  con_.draw_line(x1, y1, x2, y2, highlighted ? rt::kCyan : rt::kBlack, rt::LineKind::FilledBox);
  // Blank cells first, so the box shows as an even rim around the text.
  const std::string blanks(static_cast<std::size_t>(kEntryLastCol - kNumberCol + 2), ' ');
  for (int row = entry.first_row; row <= entry.last_row; ++row) {
    con_.locate(row, kNumberCol - 1);
    con_.print_text(blanks, false);
  }
  con_.locate(entry.first_row, kNumberCol - 1);
  con_.print_text(entry.number, false);
  print_paragraph({.text = entry.text,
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
}

int LessonMenu::entry_for_number_key(std::string_view key) const {
  if (key.size() != 1 || key[0] < '1' || key[0] > '9') return -1;
  const int entry = key[0] - '1';
  return entry < static_cast<int>(entries_.size()) ? entry : -1;
}

void LessonMenu::start_lesson(int entry) {
  if (entry >= static_cast<int>(lessons_.size())) {
    throw rt::ProgramExit{rt::ProgramExit::Kind::Quit, {}};  // the line to leave
  }
  con_.run_program(lessons_[static_cast<std::size_t>(entry)].program);
}

}  // namespace menu
