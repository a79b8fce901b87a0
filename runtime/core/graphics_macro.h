// The graphics macro language: C colour, M x,y, U D L R E F G H n moves, B prefix for a
// move that does not draw. Blanks and case are ignored; a malformed command is skipped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/core/lines.h"
#include "runtime/core/screen.h"

namespace rt {

// The current point and colour, shared by the macros and by lines drawn from the
// previous end.
struct Pen {
  int x = 0;
  int y = 0;
  int colour = 3;

  bool operator==(const Pen&) const = default;
};

// The screen area a drawing may change: pixel rows top to bottom and screen bytes of a
// row left to right, all included; none when top > bottom.
struct DrawnArea {
  int top;
  int bottom;
  int left_byte;
  int right_byte;
};

// A graphics macro read once into its commands; drawing it replays them from a pen.
class GraphicsMacro {
 public:
  explicit GraphicsMacro(std::string_view text);
  void draw(Screen& screen, Pen& pen) const;
  // The screen area that drawing from start may change: every pixel it draws lies in it.
  DrawnArea area_drawn(const Pen& start) const;
  // Whether drawing from start draws any line in colour (0 to 3).
  bool draws_in(const Pen& start, int colour) const;
  // Whether the macro sets the pen's colour and place (a blank move to a point) before it
  // draws anything: then it draws the same and ends in the same pen from any pen.
  bool starts_afresh() const;

 private:
  template <typename Line>
  void walk(Pen& pen, Line line) const;

  // Small, as a macro of many commands is kept: every number of a command fits 16 bits.
  struct Command {
    enum class Kind : std::uint8_t { Colour, MoveTo, MoveBy };
    Kind kind;
    bool draws;      // a move that draws its line; false after the B prefix
    std::int16_t x;  // the colour, the point, or the distance moved
    std::int16_t y;
  };
  std::vector<Command> commands_;
};

void run_graphics_macro(Screen& screen, Pen& pen, std::string_view macro);  // read and draw once

}  // namespace rt
