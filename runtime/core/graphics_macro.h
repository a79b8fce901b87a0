// The graphics macro language: C colour, M x,y, U D L R E F G H n moves, B prefix for a
// move that does not draw. Blanks and case are ignored; a malformed command is skipped.
#pragma once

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

// Pixel rows top to bottom, both included; none when top > bottom.
struct RowSpan {
  int top;
  int bottom;
};

// A graphics macro read once into its commands; drawing it replays them from a pen.
class GraphicsMacro {
 public:
  explicit GraphicsMacro(std::string_view text);
  void draw(Screen& screen, Pen& pen) const;
  // The screen rows that drawing from start may change: every pixel it draws lies in them.
  RowSpan rows_drawn(const Pen& start) const;

 private:
  template <typename Line>
  void walk(Pen& pen, Line line) const;

  struct Command {
    enum class Kind { Colour, MoveTo, MoveBy };
    Kind kind;
    bool draws;  // a move that draws its line; false after the B prefix
    int x;       // the colour, the point, or the distance moved
    int y;
  };
  std::vector<Command> commands_;
};

void run_graphics_macro(Screen& screen, Pen& pen, std::string_view macro);  // read and draw once

}  // namespace rt
