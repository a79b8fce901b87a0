// The drawing side of the drill: the three-colour frame around the line centred on row 8,
// the diagram form, the words on it and the box around a right answer in a correction.
#include "joiner/joiner_drill.h"
#include "runtime/core/screen.h"
#include "runtime/core/text_grid.h"

namespace joiner {
namespace {

constexpr int kWordRow = 12;
constexpr int kVerbColumn = 20;
constexpr int kComplementColumn = 30;

}  // namespace

// Three outlines around a line centred on row 8, cyan, magenta and white from the inside
// out at the sides: each one pixel further out there and one pixel further in at top and
// bottom.
void JoinerDrill::draw_centred_frame(const shell::CentredLine& line) {
  constexpr int kColours[] = {rt::kCyan, rt::kMagenta, rt::kWhite};
  const int x = rt::kCellSize * line.col - 12;
  const int w = rt::kCellSize * line.length + 12;
  for (int step = 1; step <= 3; ++step) {
    con_.draw_line(x - step, 45 + step, x + w + step, 70 - step, kColours[step - 1],
                   rt::LineKind::Box);
  }
}

void JoinerDrill::draw_diagram_form(const SentenceRecord& record) {
  // An adjective's line is the "blue line", a noun's the "last line", white like the rest.
  const int complement_colour =
      record.complement_kind == ComplementKind::PredicateAdjective ? rt::kCyan : rt::kWhite;
  con_.draw_line(25, 97, 125, 99, rt::kWhite, rt::LineKind::FilledBox);
  con_.draw_line(125, 97, 225, 99, rt::kMagenta, rt::LineKind::FilledBox);
  con_.draw_line(225, 97, 310, 99, complement_colour, rt::LineKind::FilledBox);
  con_.draw_line(124, 90, 125, 104, rt::kWhite, rt::LineKind::FilledBox);
  con_.draw_line(218, 90, 225, 97, complement_colour);
  con_.draw_line(217, 90, 224, 97, complement_colour);
}

void JoinerDrill::place_word(DiagramWord word, const SentenceRecord& sentence) {
  switch (word) {
    case DiagramWord::Subject: {
      // Centred on the subject line; the division truncates towards zero.
      const int length = static_cast<int>(sentence.subject.size());
      con_.locate(kWordRow, 4 + (12 - length) / 2);
      con_.print_text(sentence.subject, true);
      break;
    }
    case DiagramWord::LinkingVerb:
      con_.locate(kWordRow, kVerbColumn);
      con_.print_text(sentence.linking_verb, true);
      break;
    case DiagramWord::Complement:
      con_.locate(kWordRow, kComplementColumn);
      con_.print_text(sentence.complement, true);
      break;
  }
}

// Two outlines, inner first, around the word of `length` characters at (row, col); the
// right sides fall in the cell after the word, the full stop of a correction line.
void JoinerDrill::draw_answer_box(int row, int col, int length, int colour) {
  const int left = rt::kCellSize * (col - 1);
  const int right = rt::kCellSize * (col - 1 + length);
  const int below = rt::kCellSize * row;  // the first pixel row under the word's row
  con_.draw_line(left - 4, below + 1, right + 4, below - 11, colour, rt::LineKind::Box);
  con_.draw_line(left - 5, below + 2, right + 5, below - 12, colour, rt::LineKind::Box);
}

}  // namespace joiner
