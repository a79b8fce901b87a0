#include "runtime/graphics_macro.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace rt {
namespace {

// Points further out than this are pulled in before drawing, so the arithmetic below
// cannot overflow; nothing that far out is on the screen anyway.
constexpr std::int64_t kCoordinateLimit = 1'000'000;
// Macro numbers above this are malformed: the command is skipped.
constexpr long kMaxMacroNumber = 32767;

std::int64_t clamp_coordinate(int value) {
  return std::clamp<std::int64_t>(value, -kCoordinateLimit, kCoordinateLimit);
}

// Rounds numerator / denominator (denominator > 0, numerator >= 0) half up.
std::int64_t rounded_quotient(std::int64_t numerator, std::int64_t denominator) {
  return (2 * numerator + denominator) / (2 * denominator);
}

}  // namespace

void draw_line_pixels(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  const std::int64_t ax = clamp_coordinate(x1), ay = clamp_coordinate(y1);
  const std::int64_t bx = clamp_coordinate(x2), by = clamp_coordinate(y2);
  const bool x_major = std::llabs(bx - ax) >= std::llabs(by - ay);
  // Walk along the longer axis; the other coordinate of step i follows from i directly,
  // so only the steps whose major coordinate is on the screen are visited.
  const std::int64_t major_start = x_major ? ax : ay;
  const std::int64_t major_delta = x_major ? bx - ax : by - ay;
  const std::int64_t minor_start = x_major ? ay : ax;
  const std::int64_t minor_delta = x_major ? by - ay : bx - ax;
  const std::int64_t major_extent = x_major ? kScreenWidth : kScreenHeight;
  const std::int64_t steps = std::llabs(major_delta);
  const std::int64_t major_sign = major_delta < 0 ? -1 : 1;
  const std::int64_t minor_sign = minor_delta < 0 ? -1 : 1;

  std::int64_t first = 0, last = steps;
  if (major_sign > 0) {
    first = std::max(first, -major_start);
    last = std::min(last, major_extent - 1 - major_start);
  } else {
    first = std::max(first, major_start - (major_extent - 1));
    last = std::min(last, major_start);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t major = major_start + major_sign * i;
    const std::int64_t minor =
        steps == 0
            ? minor_start
            : minor_start + minor_sign * rounded_quotient(i * std::llabs(minor_delta), steps);
    const std::int64_t x = x_major ? major : minor;
    const std::int64_t y = x_major ? minor : major;
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
      screen.set_pixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
  }
}

void draw_box_outline(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  screen.fill_rect(x1, y1, x2, y1, colour);
  screen.fill_rect(x1, y2, x2, y2, colour);
  screen.fill_rect(x1, y1, x1, y2, colour);
  screen.fill_rect(x2, y1, x2, y2, colour);
}

namespace {

// Reads a macro with blanks already removed and letters upper-cased.
class MacroReader {
 public:
  explicit MacroReader(std::string text) : text_(std::move(text)) {}

  bool done() const { return pos_ >= text_.size(); }
  char take() { return text_[pos_++]; }
  bool take_if(char c) {
    if (!done() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // An optionally signed whole number; nothing if there are no digits or it is too big.
  // All its digits are consumed either way, so a bad number never leaves litter behind.
  std::optional<int> number() {
    const bool negative = take_if('-');
    if (!negative) take_if('+');
    long value = 0;
    bool any_digit = false, too_big = false;
    while (!done() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      any_digit = true;
      if (value <= kMaxMacroNumber) value = value * 10 + (text_[pos_] - '0');
      too_big = too_big || value > kMaxMacroNumber;
      ++pos_;
    }
    if (!any_digit || too_big) return std::nullopt;
    return static_cast<int>(negative ? -value : value);
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

std::string normalised(std::string_view macro) {
  std::string text;
  text.reserve(macro.size());
  for (char c : macro) {
    if (c == ' ' || c == '\t') continue;
    text.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return text;
}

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

void move_pen(Screen& screen, Pen& pen, int x, int y, bool draw) {
  if (draw) draw_line_pixels(screen, pen.x, pen.y, x, y, pen.colour);
  pen.x = x;
  pen.y = y;
}

}  // namespace

void run_graphics_macro(Screen& screen, Pen& pen, std::string_view macro) {
  MacroReader reader(normalised(macro));
  bool blank_move = false;  // "B" seen: the next move does not draw
  while (!reader.done()) {
    const char command = reader.take();
    if (command == 'B') {
      blank_move = true;
    } else if (command == 'C') {
      const auto colour = reader.number();
      if (colour && *colour >= 0 && *colour <= 3) pen.colour = *colour;
    } else if (command == 'M') {
      const auto x = reader.number();
      const bool comma = reader.take_if(',');
      const auto y = comma ? reader.number() : std::nullopt;
      if (x && y) move_pen(screen, pen, *x, *y, !blank_move);
      blank_move = false;
    } else if (const auto step = direction_of(command)) {
      if (const auto n = reader.number()) {
        move_pen(screen, pen, clamped_point(long{pen.x} + long{step->dx} * *n),
                 clamped_point(long{pen.y} + long{step->dy} * *n), !blank_move);
      }
      blank_move = false;
    } else if (std::isalpha(static_cast<unsigned char>(command))) {
      reader.number();  // an unknown command and its number are skipped together
    }
    // Anything else (stray digits, punctuation) is skipped one character at a time.
  }
}

}  // namespace rt
