// The layout and drawing routines of the lesson screens, for the drills and the menu
// alike: text on the 40 x 25 grid (a centred line, a wrapped paragraph, the sentence
// drilled), the frames, bars and word box, the blanking of the lower screen, the title
// picture and the timed pause. Each takes what it needs and returns what a later step
// uses; the layout keeps only the saved cursor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/console.h"
#include "runtime/core/text_grid.h"
#include "shell/settings.h"

namespace shell {

// A whole row of blanks, to wipe a row of the text grid.
inline constexpr std::string_view kBlankLine = "                                        ";
static_assert(kBlankLine.size() == rt::kTextCols);

// Whether a printed line ends with a line end or leaves the cursor after its text.
enum class LineEnd { Ended, KeptOnLine };

// Where print_centred put a line: its row, first column and length in characters.
struct CentredLine {
  int row = 0;
  int col = 0;
  int length = 0;
};

// A text wrapped at the drill's break characters from `row` down, lines starting at
// column `left`, each shorter than `width`.
struct Paragraph {
  std::string_view text;
  int row = 1;
  int left = 1;
  int width = rt::kTextCols;
  Spacing spacing = Spacing::Double;
};

// The row the last piece of a paragraph went on (or was to go on).
struct ParagraphEnd {
  int row = 0;
};

// The wrapped layout's lines of the sentence, from column 3 (a bank's sentences are
// checked against it).
inline constexpr int kWrappedSentenceWidth = 36;

// Where show_sentence put the sentence: the row of its last line, and the line itself
// (centred layout: the one line; wrapped layout: its left column and whole length).
struct ShownSentence {
  int last_row = 0;
  CentredLine line;
};

struct CursorPlace {
  int row = 0;
  int col = 0;
};

class Layout {
 public:
  // Both outlive the layout.
  Layout(rt::Console& console, const LayoutSettings& settings) : con_(console), layout_(settings) {}

  CentredLine print_centred(int row, std::string_view text, LineEnd end = LineEnd::Ended);
  ParagraphEnd print_paragraph(const Paragraph& paragraph);
  ShownSentence show_sentence(std::string_view sentence);
  // Prints text at (row, col), by default leaving the cursor after it.
  void print_at(int row, int col, std::string_view text, LineEnd end = LineEnd::KeptOnLine);
  void draw_sentence_frame(int last_row);  // around rows 6 to last_row
  void draw_bar(int y);                    // a cyan bar one text row high from pixel row y
  void draw_thin_bar(int row);             // a thin cyan bar in text row `row`
  void draw_word_box(int row, int col, std::string_view boxed_text);
  void clear_below(int row);  // blanks from text row `row` to the bottom
  void save_cursor();
  void restore_cursor();
  CursorPlace saved_cursor() const { return saved_cursor_; }
  void pause();
  // The picture over the whole screen, or black when it cannot be shown.
  void draw_title_picture();

 protected:
  rt::Console& con_;

 private:
  void print_final_piece(std::string_view piece, bool on_last_row);
  void report_word_too_long(int row);

  const LayoutSettings& layout_;
  CursorPlace saved_cursor_;
};

// Why the results file asked for cannot be written, checked when a program starts and
// told on stderr at once; "" when there is none or it can be written.
std::string results_fault_at_start(std::string_view program_name,
                                   const std::optional<std::string>& results_file);

// A results file that cannot be written, told on the last row of a title screen.
void show_results_fault(rt::Console& console, const std::string& fault);

}  // namespace shell
