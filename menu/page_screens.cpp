#include "menu/page_screens.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "menu/menu_settings.h"
#include "runtime/core/text_grid.h"
#include "shell/layout.h"
#include "teacher/bank_file.h"

namespace menu {
namespace {

// One text, on three centred rows inside the suite's frame.
constexpr std::array<std::string_view, 3> kGoodbyeLines = {"Well done.", "You may close this page,",
                                                           "or press any key to start again."};
constexpr int kGoodbyeFirstRow = 10;
constexpr int kGoodbyeFrameLastRow = 17;

constexpr std::string_view kFaultsHeading = "These sentences cannot be used:";
constexpr std::string_view kFileNameHeading = "This file needs a new name:";
constexpr std::string_view kFolderHeading = "This bank folder is not used:";
constexpr int kFaultsHeadingRow = 8;
constexpr int kFirstFaultRow = 10;
constexpr int kLastFaultRow = 20;
constexpr int kFaultsFrameLastRow = 21;
constexpr int kFaultsLeftCol = 2;
constexpr int kFaultsWidth = rt::kTextCols - 2;  // inside the frame
constexpr int kFaultsIndent = 2;                 // a fault's further rows, to tell them apart
constexpr int kFaultsEndRow = 24;
constexpr std::string_view kStaysShownText = "Mend the file, then load the page again.";
constexpr std::string_view kKeyGoesOnText = "Press any key to go back.";

// The layout routines with the menu's layout, for a screen that is not a lesson.
class PageScreen : public shell::Layout {
 public:
  explicit PageScreen(rt::Console& console) : shell::Layout(console, kLayout) {}

  void start() {
    con_.clear_screen();
    con_.set_screen();
    draw_title_picture();
  }
  void hide_cursor() { con_.locate(1, 1); }  // under the picture's black corner
  std::string next_key() { return con_.wait_for_key(); }
};

// The rows a line takes at the width, the rows after the first indented: broken at the
// last blank that fits, or cut where none does (a long file name).
std::vector<std::string> wrapped(std::string_view line) {
  std::vector<std::string> rows;
  for (std::size_t width = kFaultsWidth; line.size() > width;
       width = kFaultsWidth - kFaultsIndent) {
    std::size_t cut = line.rfind(' ', width);
    const bool at_blank = cut != std::string_view::npos && cut > 0;
    if (!at_blank) cut = width;
    rows.emplace_back(line.substr(0, cut));
    line.remove_prefix(at_blank ? cut + 1 : cut);
  }
  rows.emplace_back(line);
  return rows;
}

constexpr std::string_view kMoreText = "...and more, listed under the screen.";

}  // namespace

void show_goodbye(rt::Console& console) {
  PageScreen screen(console);
  screen.start();
  int row = kGoodbyeFirstRow;
  for (const std::string_view line : kGoodbyeLines) {
    screen.print_centred(row, line);
    row += 2;
  }
  screen.draw_sentence_frame(kGoodbyeFrameLastRow);
  screen.hide_cursor();
  screen.next_key();
}

void show_bank_faults(rt::Console& console, std::string_view faults, FaultsEnd end, FaultsOf of) {
  PageScreen screen(console);
  screen.start();
  screen.print_centred(kFaultsHeadingRow, of == FaultsOf::Folder     ? kFolderHeading
                                          : of == FaultsOf::FileName ? kFileNameHeading
                                                                     : kFaultsHeading);
  std::vector<std::string> lines;
  for (std::size_t begin = 0; begin < faults.size();) {
    const std::size_t stop = std::min(faults.find('\n', begin), faults.size());
    lines.push_back(teacher::screen_text_of(faults.substr(begin, stop - begin)));
    begin = stop + 1;
  }
  int row = kFirstFaultRow;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> pieces = wrapped(lines[i]);
    const bool last = i + 1 == lines.size();
    // The last row is kept for the count of the rest, unless this fault is the last.
    const int room = kLastFaultRow - row + (last ? 1 : 0);
    if (static_cast<int>(pieces.size()) > room) {
      screen.print_at(row, kFaultsLeftCol, kMoreText);
      break;
    }
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
      screen.print_at(row++, kFaultsLeftCol + (piece > 0 ? kFaultsIndent : 0), pieces[piece]);
    }
  }
  screen.draw_sentence_frame(kFaultsFrameLastRow);
  const bool goes_on = end == FaultsEnd::KeyGoesOn;
  screen.print_centred(kFaultsEndRow, goes_on ? kKeyGoesOnText : kStaysShownText,
                       shell::LineEnd::KeptOnLine);
  screen.hide_cursor();
  for (;;) {
    screen.next_key();
    if (goes_on) return;
  }
}

}  // namespace menu
