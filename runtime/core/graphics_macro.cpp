#include "runtime/core/graphics_macro.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/macro_reader.h"

namespace rt {
namespace {

// Macro numbers above this are malformed: the command is skipped. A command's numbers,
// and a move's distance (a number times -1, 0 or 1), fit a 16-bit Command field.
constexpr int kMaxMacroNumber = 32767;

std::int16_t command_number(int value) { return static_cast<std::int16_t>(value); }

// No more commands than letters: each is one letter and what follows it.
std::size_t most_commands(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), is_macro_letter));
}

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
  commands_.reserve(most_commands(text));
  MacroReader reader(text);
  bool blank_move = false;  // "B" seen: the next move does not draw
  while (!reader.done()) {
    const char command = reader.take();
    if (command == 'B') {
      blank_move = true;
    } else if (command == 'C') {
      const auto colour = reader.signed_number(kMaxMacroNumber);
      if (colour && *colour >= 0 && *colour <= 3) {
        commands_.push_back(Command{Command::Kind::Colour, false, command_number(*colour), 0});
      }
    } else if (command == 'M') {
      const auto x = reader.signed_number(kMaxMacroNumber);
      const bool comma = reader.take_if(',');
      const auto y = comma ? reader.signed_number(kMaxMacroNumber) : std::nullopt;
      if (x && y) {
        commands_.push_back(
            Command{Command::Kind::MoveTo, !blank_move, command_number(*x), command_number(*y)});
      }
      blank_move = false;
    } else if (const auto step = direction_of(command)) {
      if (const auto n = reader.signed_number(kMaxMacroNumber)) {
        commands_.push_back(Command{Command::Kind::MoveBy, !blank_move,
                                    command_number(step->dx * *n), command_number(step->dy * *n)});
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

// A line lies within the box of its two ends, and only its points on the screen are drawn.
DrawnArea GraphicsMacro::area_drawn(const Pen& start) const {
  int top = kScreenHeight, bottom = -1, left = kScreenWidth, right = -1;
  Pen pen = start;
  walk(pen, [&](const Pen& from, int x, int y) {
    top = std::min({top, from.y, y});
    bottom = std::max({bottom, from.y, y});
    left = std::min({left, from.x, x});
    right = std::max({right, from.x, x});
  });
  top = std::max(top, 0);
  bottom = std::min(bottom, kScreenHeight - 1);
  left = std::max(left, 0);
  right = std::min(right, kScreenWidth - 1);
  if (left > right) bottom = top - 1;  // nothing on the screen
  return {top, bottom, left / kPixelsPerByte, right / kPixelsPerByte};
}

bool GraphicsMacro::draws_in(const Pen& start, int colour) const {
  bool found = false;
  Pen pen = start;
  // Drawn as the screen draws it: in the colour's lowest two bits.
  walk(pen, [&](const Pen& from, int, int) { found = found || (from.colour & 3) == colour; });
  return found;
}

bool GraphicsMacro::starts_afresh() const {
  bool colour_set = false, place_set = false;
  for (const Command& command : commands_) {
    if (command.kind == Command::Kind::Colour) {
      colour_set = true;
    } else if (command.draws) {
      return false;  // a line from the pen as it was given
    } else if (command.kind == Command::Kind::MoveTo) {
      place_set = true;
    }
    if (colour_set && place_set) return true;
  }
  return false;
}

void run_graphics_macro(Screen& screen, Pen& pen, std::string_view macro) {
  GraphicsMacro(macro).draw(screen, pen);
}

}  // namespace rt
