#include "runtime/core/graphics_macro.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/macro_reader.h"

namespace rt {
namespace {

// Macro numbers above this are malformed: the command is skipped.
constexpr int kMaxMacroNumber = 32767;

}  // namespace

namespace {

struct Step {
  int dx;
  int dy;
};

std::optional<Step> direction_of(char command) {
  switch (command) {
    case 'U':
      return Step{0, -1};
    case 'D':
      return Step{0, 1};
    case 'L':
      return Step{-1, 0};
    case 'R':
      return Step{1, 0};
    case 'E':
      return Step{1, -1};
    case 'F':
      return Step{1, 1};
    case 'G':
      return Step{-1, 1};
    case 'H':
      return Step{-1, -1};
    default:
      return std::nullopt;
  }
}

int clamped_point(long value) {
  return static_cast<int>(std::clamp<long>(value, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

GraphicsMacro::GraphicsMacro(std::string_view text) {
  MacroReader reader(text);
  bool blank_move = false;  // "B" seen: the next move does not draw
  while (!reader.done()) {
    const char command = reader.take();
    if (command == 'B') {
      blank_move = true;
    } else if (command == 'C') {
      const auto colour = reader.signed_number(kMaxMacroNumber);
      if (colour && *colour >= 0 && *colour <= 3) {
        commands_.push_back(Command{Command::Kind::Colour, false, *colour, 0});
      }
    } else if (command == 'M') {
      const auto x = reader.signed_number(kMaxMacroNumber);
      const bool comma = reader.take_if(',');
      const auto y = comma ? reader.signed_number(kMaxMacroNumber) : std::nullopt;
      if (x && y) commands_.push_back(Command{Command::Kind::MoveTo, !blank_move, *x, *y});
      blank_move = false;
    } else if (const auto step = direction_of(command)) {
      if (const auto n = reader.signed_number(kMaxMacroNumber)) {
        commands_.push_back(
            Command{Command::Kind::MoveBy, !blank_move, step->dx * *n, step->dy * *n});
      }
      blank_move = false;
    } else if (is_macro_letter(command)) {
      reader.signed_number(kMaxMacroNumber);  // an unknown command and its number go together
    }
    // Anything else (stray digits, punctuation) is skipped one character at a time.
  }
}

// Moves the pen through the commands; line(pen, x, y) is called before each move that
// draws, from the pen to (x, y) in the pen's colour.
template <typename Line>
void GraphicsMacro::walk(Pen& pen, Line line) const {
  for (const Command& command : commands_) {
    if (command.kind == Command::Kind::Colour) {
      pen.colour = command.x;
      continue;
    }
    const bool relative = command.kind == Command::Kind::MoveBy;
    const int x = relative ? clamped_point(long{pen.x} + command.x) : command.x;
    const int y = relative ? clamped_point(long{pen.y} + command.y) : command.y;
    if (command.draws) line(pen, x, y);
    pen.x = x;
    pen.y = y;
  }
}

void GraphicsMacro::draw(Screen& screen, Pen& pen) const {
  walk(pen, [&screen](const Pen& from, int x, int y) {
    draw_line_pixels(screen, from.x, from.y, x, y, from.colour);
  });
}

RowSpan GraphicsMacro::rows_drawn(const Pen& start) const {
  RowSpan rows{kScreenHeight, -1};
  Pen pen = start;
  walk(pen, [&rows](const Pen& from, int, int y) {
    rows.top = std::min({rows.top, from.y, y});
    rows.bottom = std::max({rows.bottom, from.y, y});
  });
  rows.top = std::max(rows.top, 0);
  rows.bottom = std::min(rows.bottom, kScreenHeight - 1);
  return rows;
}

void run_graphics_macro(Screen& screen, Pen& pen, std::string_view macro) {
  GraphicsMacro(macro).draw(screen, pen);
}

}  // namespace rt
