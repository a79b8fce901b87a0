// Screen memory layout and clipping: every pixel lands in its interlaced byte, and no
// drawing, however far off the screen, writes a byte outside the screen memory.
#include "runtime/core/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/core/console.h"
#include "runtime/core/graphics_macro.h"
#include "runtime/core/text_grid.h"
#include "runtime/headless/headless_backend.h"

namespace {

// Checks drawing in two ways: small cases against bytes worked out by hand, and larger sets
// against a model that draws one pixel at a time. For the second, a screen and a model start from
// the same background, receive the same drawing and are compared pixel by pixel. The screen then
// lies in the middle of a larger block filled with a marker byte, so that writes outside its
// pixels show as well. Two further tests throw far-off lines, macros and text at such a guarded
// screen without a model.
TEST(ScreenLayout, PixelsLandInTheirInterlacedBytes) {
  struct Row {
    int x, y, colour;
    int offset;
    std::uint8_t byte;
  };
  // A byte holds four pixels, the leftmost in the top two bits; a row takes 80 bytes, even rows
  // from 0 and odd rows from 8192. Pixel (5, 3) is in the second odd row, at 8192 + 80 + 5 / 4 =
  // 8273, second in its byte, so colour 3 becomes 3 << 4 = 0x30.
  const Row rows[] = {
      {0, 0, 3, 0, 0xC0},
      {3, 0, 1, 0, 0x01},
      {0, 1, 2, 8192, 0x80},
      {4, 2, 1, 81, 0x40},
      {5, 3, 3, 8192 + 81, 0x30},
      {319, 199, 3, 8192 + 99 * 80 + 79, 0x03},
      {319, 198, 2, 99 * 80 + 79, 0x02},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("pixel (" + std::to_string(row.x) + ", " + std::to_string(row.y) + ")");
    rt::Screen screen;
    screen.set_pixel(row.x, row.y, row.colour);
    const auto bytes = screen.bytes();
    EXPECT_EQ(bytes[static_cast<std::size_t>(row.offset)], row.byte);
    // One byte differs from 0 in the whole memory, so the pixel was written nowhere else.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), rt::kScreenBytes - 1);
    EXPECT_EQ(screen.pixel(row.x, row.y), row.colour);
  }
}

TEST(ScreenLayout, SettingAPixelKeepsItsNeighboursInTheByte) {
  rt::Screen screen;
  screen.fill_rect(0, 0, 3, 0, 3);
  // The pixel's two bits must be cleared before the new colour goes in: merely or-ing 01 into 11
  // would leave 0xFF.
  screen.set_pixel(1, 0, 1);
  EXPECT_EQ(screen.bytes()[0], 0xDF);  // 11 01 11 11
}

TEST(ScreenLayout, OffScreenPointsAreNeitherDrawnNorRead) {
  rt::Screen screen;
  // Some of these would fall inside the memory if they were not refused: (320, 0) works out to
  // byte 80, the start of row 2. The lowest int is written as a difference because 2147483648 does
  // not fit an int.
  const int points[][2] = {{-1, 0},   {320, 0},        {0, -1},
                           {0, 200},  {320, 199},      {-1, 1},
                           {400, -3}, {2147483647, 5}, {-2147483647 - 1, 0}};
  for (const auto& p : points) screen.set_pixel(p[0], p[1], 3);
  const auto bytes = screen.bytes();
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }));
  // Fills the screen with 3 so that a 0 read below is the answer for a point off the screen: byte
  // 80, where (320, 0) would land, now holds 3s.
  screen.fill_rect(0, 0, 319, 199, 3);
  EXPECT_EQ(screen.pixel(-1, 0), 0);
  EXPECT_EQ(screen.pixel(320, 0), 0);
  EXPECT_EQ(screen.pixel(0, 200), 0);
}

TEST(ScreenLayout, CopyTakesAtMostTheScreenAndLeavesTheRest) {
  rt::Screen screen;
  screen.fill_rect(0, 0, 319, 199, 3);
  std::array<std::uint8_t, 100> few{};
  screen.copy_from(few);
  EXPECT_EQ(screen.bytes()[99], 0);
  EXPECT_EQ(screen.bytes()[100], 0xFF);
  // Fifty bytes more than the screen holds; they must be dropped.
  std::array<std::uint8_t, rt::kScreenBytes + 50> many{};
  many.fill(0x55);
  screen.copy_from(many);
  EXPECT_EQ(screen.bytes()[rt::kScreenBytes - 1], 0x55);
}

TEST(ScreenLayout, ChangesBumpTheGeneration) {
  rt::Screen screen;
  auto before = screen.generation();
  screen.set_pixel(5, 5, 1);
  EXPECT_GT(screen.generation(), before);
  // Taken again so that clear() has to raise the count itself, not lean on set_pixel.
  before = screen.generation();
  screen.clear();
  EXPECT_GT(screen.generation(), before);
}

// Screen memory with guard bytes on both sides, to catch any stray write.
struct CanaryMemory {
  static constexpr std::size_t kGuard = 256;
  static constexpr std::uint8_t kCanary = 0xA5;

  CanaryMemory() { memory_.fill(kCanary); }

  // The part between the two guards: a write up to 256 bytes before or after the screen lands on a
  // marker byte.
  rt::ScreenBytes inner() { return rt::ScreenBytes(memory_.data() + kGuard, rt::kScreenBytes); }

  void expect_guards_intact() const {
    // Stops at the first damaged byte. ASSERT leaves just this function, so the calling test goes
    // on.
    for (std::size_t i = 0; i < kGuard; ++i) {
      ASSERT_EQ(memory_[i], kCanary) << "guard byte " << i << " before the screen";
      ASSERT_EQ(memory_[kGuard + rt::kScreenBytes + i], kCanary)
          << "guard byte " << i << " after the screen";
    }
  }

  // The bytes after the 100 rows of each half of the memory hold no pixels.
  void expect_gaps_intact() const {
    for (const int gap_start :
         {100 * rt::kBytesPerRow, rt::kOddRowsOffset + 100 * rt::kBytesPerRow}) {
      // With 80 bytes a row and odd rows from 8192, this covers 8000 to 8191 and then 16192 to
      // 16383, stopping at the next multiple of 8192.
      for (int i = gap_start; i % rt::kOddRowsOffset != 0; ++i) {
        ASSERT_EQ(memory_[kGuard + static_cast<std::size_t>(i)], kCanary) << "unused byte " << i;
      }
    }
  }

  std::array<std::uint8_t, rt::kScreenBytes + 2 * kGuard> memory_{};
};

class GuardedScreen : public ::testing::Test, protected CanaryMemory {};

TEST_F(GuardedScreen, FarOffDrawingStaysInsideTheScreen) {
  rt::Screen screen(inner());
  screen.clear();
  const int far = 2147483647;
  // The distance along each axis is 4294967294, more than a 32-bit int holds, so the drawing has
  // to work it out in something wider.
  rt::draw_line_pixels(screen, -far, -far, far, far, 3);
  rt::draw_line_pixels(screen, -5000, 300, 5000, -300, 2);
  rt::draw_line_pixels(screen, 319, 0, 320, 200, 1);
  rt::draw_box_outline(screen, -far, -far, far, far, 1);
  rt::draw_box_outline(screen, -1, -1, 320, 200, 2);
  screen.fill_rect(-far, 190, far, far, 1);
  rt::Pen pen;
  rt::run_graphics_macro(screen, pen, "bm-32767,-32767 f32767 r32767 d32767 m32767,32767");
  rt::run_graphics_macro(screen, pen, "bm319,199 r5 d5 bm0,0 h3 u9 l2 g4 e1");
  // Asks for 1500000 pixels to the right and as many down in all, from wherever the pen was left.
  for (int i = 0; i < 50; ++i) rt::run_graphics_macro(screen, pen, "r30000 d30000");
  expect_guards_intact();
  EXPECT_EQ(screen.pixel(100, 100), 3);  // the long diagonal crosses the screen
  // The second line passed through here in colour 2, as its midpoint is (0, 0); the macros then
  // drew over the point in the pen's colour.
  EXPECT_EQ(screen.pixel(0, 0), 3);
}

TEST_F(GuardedScreen, TextInTheLastCellsAndScrollingStayInside) {
  rt::Screen screen(inner());
  screen.clear();
  rt::TextGrid grid(screen);
  grid.locate(25, 40);
  // 3400 characters starting in the last of 1000 cells, so the text has to wrap and scroll again
  // and again.
  for (int i = 0; i < 200; ++i) grid.print("Wrap and scroll! ", true, [] {});
  // A place off the grid on both axes: whatever becomes of the request, the text after it must
  // stay inside the memory. The same goes for the negative place below.
  grid.locate(99, 99);
  grid.print(std::string(100, '#'), false, [] {});
  grid.locate(-5, -5);
  grid.print("\x1d\x1d\x1d", false, [] {});
  expect_guards_intact();
}

// The screen as a plain grid of colours, drawn the obvious way, one pixel at a time:
// the model that the byte-wise drawing must agree with.
class PixelModel {
 public:
  // Colours in every order, so that each edge byte has differing neighbours to keep.
  static int background(int x, int y) { return (x * 3 + y + y / 4) % 4; }

  // Uses the same background function as ModelledDrawing, so the model and the screen are equal
  // before the drawing under test.
  PixelModel() {
    for (int y = 0; y < rt::kScreenHeight; ++y) {
      for (int x = 0; x < rt::kScreenWidth; ++x) colour_[y][x] = background(x, y);
    }
  }

  // Takes long because points of a line may lie far outside; those are dropped, which is all the
  // clipping the model does.
  void plot(long x, long y, int colour) {
    if (x >= 0 && x < rt::kScreenWidth && y >= 0 && y < rt::kScreenHeight) colour_[y][x] = colour;
  }

  // Every screen pixel inside the box, its edges included.
  void fill(int x1, int y1, int x2, int y2, int colour) {
    // Walks the screen and not the box, so a box that spans the whole int range still takes 64000
    // steps.
    for (int y = 0; y < rt::kScreenHeight; ++y) {
      for (int x = 0; x < rt::kScreenWidth; ++x) {
        if (x >= std::min(x1, x2) && x <= std::max(x1, x2) && y >= std::min(y1, y2) &&
            y <= std::max(y1, y2)) {
          colour_[y][x] = colour;
        }
      }
    }
  }

  // One pixel per step along the longer axis, the other coordinate nearest the ideal
  // line with halves rounded away from the start.
  void line(int x1, int y1, int x2, int y2, int colour) {
    // The first operand is widened before the subtraction, so that the difference is not computed
    // as an int.
    const long dx = long{x2} - x1, dy = long{y2} - y1;
    const long steps = std::max(std::labs(dx), std::labs(dy));
    for (long i = 0; i <= steps; ++i) {
      // Where the line stands on one axis after i steps. For a delta of 3 over 10 steps, step 5
      // gives 1.5 and rounds to 2; for -3 the size is rounded first and then subtracted, so the
      // result is start - 2. On the longer axis the delta equals the steps and each step moves one
      // pixel.
      const auto along = [&](long start, long delta) {
        // Both ends are the same point: one pixel is drawn, and the division by steps is avoided.
        if (steps == 0) return start;
        const double exact = static_cast<double>(i * std::labs(delta)) / static_cast<double>(steps);
        const long rounded = static_cast<long>(std::floor(exact + 0.5));
        return start + (delta < 0 ? -rounded : rounded);
      };
      plot(along(x1, dx), along(y1, dy), colour);
    }
  }

  // The cell's set bits in colour, the rest colour 0.
  void cell(int col, int row, const rt::CellBits& bits, int colour) {
    for (int dy = 0; dy < 8; ++dy) {
      for (int dx = 0; dx < 8; ++dx) {
        // Bit 7 is the leftmost pixel: 0x81 sets the first and the last of a row.
        const bool set = (bits[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1;
        plot(col * 8 + dx, row * 8 + dy, set ? colour : 0);
      }
    }
  }

  int at(int x, int y) const { return colour_[y][x]; }

 private:
  std::array<std::array<int, rt::kScreenWidth>, rt::kScreenHeight> colour_{};
};

// One drawing on a background of every colour, made on a screen in canary memory and
// in the model alike.
struct ModelledDrawing {
  // Sets the pixels one by one, which replaces the marker in the bytes that hold pixels and leaves
  // it in the unused ones, where expect_gaps_intact looks for it.
  ModelledDrawing() {
    for (int y = 0; y < rt::kScreenHeight; ++y) {
      for (int x = 0; x < rt::kScreenWidth; ++x)
        screen.set_pixel(x, y, PixelModel::background(x, y));
    }
  }

  // Declared before screen, which is built over this memory.
  CanaryMemory memory;
  rt::Screen screen{memory.inner()};
  PixelModel model;
};

// Every pixel as the model has it, and nothing written around the pixels.
template <typename Draw>
void expect_as_model(const std::string& what, Draw draw) {
  SCOPED_TRACE(what);
  ModelledDrawing drawing;
  // The callback must make the same drawing on both, the screen by the code under test and the
  // model by its plain loops.
  draw(drawing.screen, drawing.model);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) {
      const int actual = drawing.screen.pixel(x, y), expected = drawing.model.at(x, y);
      // The count rises for each wrong pixel, but the text is made for the first alone, since
      // wrong++ gives 0 just once.
      if (actual != expected && wrong++ == 0) {
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                std::to_string(actual) + ", not " + std::to_string(expected);
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "first wrong pixel " << first;
  drawing.memory.expect_guards_intact();
  drawing.memory.expect_gaps_intact();
}

// Two opposite corners in either order. For a line the order matters: the first point is the
// start, and halves are rounded away from it.
struct Box {
  int x1, y1, x2, y2;
};

std::string describe(const Box& box) {
  return "(" + std::to_string(box.x1) + ", " + std::to_string(box.y1) + ") to (" +
         std::to_string(box.x2) + ", " + std::to_string(box.y2) + ")";
}

// Left and right edges at every position in a byte, in the same byte, in neighbouring
// bytes and bytes apart, with the corners given either way round.
std::vector<Box> boxes_at_every_alignment(int y1, int y2) {
  std::vector<Box> boxes;
  // 8 left edges with 14 right edges each, 112 boxes. Left 40 is the first pixel of a byte; right
  // edges 40 to 43 share that byte, and 53 lies three bytes on.
  for (int left = 40; left < 48; ++left) {
    for (int right = left; right <= left + 13; ++right) {
      // An even right edge gives the top left corner first, an odd one the bottom right.
      boxes.push_back(right % 2 == 0 ? Box{left, y1, right, y2} : Box{right, y2, left, y1});
    }
  }
  return boxes;
}

// Boxes cut by each border of the screen, by two or all four, or wholly outside.
const Box kClippedBoxes[] = {
    {-3, 20, 5, 30},
    {-1, 20, 0, 21},
    {-40, 20, -1, 30},
    {315, 20, 320, 30},
    {318, 20, 400, 21},
    {319, 5, 319, 6},
    {320, 20, 330, 30},
    {50, -5, 60, 2},
    {50, -5, 60, -1},
    {50, 197, 61, 205},
    {50, 199, 52, 199},
    {50, 200, 60, 210},
    {-10, -10, 330, 210},
    {0, 0, 319, 199},
    {-5, 190, 3, 250},
    {317, -9, 333, 1},
    {0, 0, 0, 0},
    {319, 199, 319, 199},
    {-2147483647 - 1, 100, 2147483647, 101},
    {10, 2147483647, 11, -2147483647 - 1},
};

void expect_filled_box_as_model(const Box& box, int colour) {
  expect_as_model("box " + describe(box) + " in colour " + std::to_string(colour),
                  [&](rt::Screen& screen, PixelModel& model) {
                    screen.fill_rect(box.x1, box.y1, box.x2, box.y2, colour);
                    model.fill(box.x1, box.y1, box.x2, box.y2, colour);
                  });
}

void expect_line_as_model(const Box& line, int colour) {
  expect_as_model("line " + describe(line) + " in colour " + std::to_string(colour),
                  [&](rt::Screen& screen, PixelModel& model) {
                    rt::draw_line_pixels(screen, line.x1, line.y1, line.x2, line.y2, colour);
                    model.line(line.x1, line.y1, line.x2, line.y2, colour);
                  });
}

TEST(ScreenAgainstModel, FilledBoxesAtEveryEdgeAlignment) {
  int colour = 0;
  // The colour runs 1, 2, 3, 0 and round again, so that clearing to 0 is tried as well as the
  // other colours.
  for (const Box& box : boxes_at_every_alignment(10, 12))
    expect_filled_box_as_model(box, ++colour % 4);
}

TEST(ScreenAgainstModel, FilledBoxesClippedAtTheBorders) {
  int colour = 0;
  for (const Box& box : kClippedBoxes) expect_filled_box_as_model(box, ++colour % 4);
}

// Boxes the width of the screen from rows of either parity to rows of either parity, and
// the two one pixel short of it.
const Box kWholeRowBoxes[] = {
    {0, 10, 319, 10}, {0, 11, 319, 11}, {0, 10, 319, 11}, {0, 11, 319, 12},
    {0, 10, 319, 13}, {0, 11, 319, 14}, {319, 199, 0, 190}, {-7, -3, 900, 1},
    {0, 1, 319, 198}, {0, 198, 319, 300}, {1, 20, 319, 30}, {0, 20, 318, 30},
};

TEST(ScreenAgainstModel, FilledBoxesOfWholeRows) {
  int colour = 0;
  for (const Box& box : kWholeRowBoxes) expect_filled_box_as_model(box, ++colour % 4);
}

TEST(ScreenAgainstModel, RowsAndColumnsAtEveryAlignmentAndBorder) {
  std::vector<Box> lines;
  for (const Box& box : boxes_at_every_alignment(77, 77)) lines.push_back(box);
  for (int x = 0; x < 8; ++x) lines.push_back(Box{x, 3, x, 60});
  for (const Box& box : kClippedBoxes) {
    // Leaves out the two boxes that start at the ends of the int range, as the model takes one
    // step per pixel of length and would need over four billion. Widening to long comes first
    // because the lowest int has no positive counterpart.
    if (std::abs(long{box.x1}) < 100000 && std::abs(long{box.y1}) < 100000) {
      lines.push_back(Box{box.x1, box.y1, box.x2, box.y1});  // its top edge
      lines.push_back(Box{box.x1, box.y1, box.x1, box.y2});  // its left edge
    }
  }
  int colour = 0;
  for (const Box& line : lines) expect_line_as_model(line, ++colour % 4);
}

TEST(ScreenAgainstModel, SlantedLinesInEveryDirectionAndAcrossTheBorders) {
  std::vector<Box> lines;
  // Gives 100 lines in all four slanting directions, steep, shallow and exactly diagonal. Halves
  // occur too: with dx 2 and dy 1 the middle pixel is at 0.5 and goes to 1. Reach 0 is left to the
  // test of rows and columns.
  const int reaches[] = {-29, -13, -7, -2, -1, 1, 2, 6, 13, 30};
  for (int dx : reaches) {
    for (int dy : reaches) lines.push_back(Box{100, 100, 100 + dx, 100 + dy});
  }
  const Box across[] = {{-100, -100, 299, 299},   {-50, 10, 370, 60},   {319, 0, 0, 199},
                        {-5000, 300, 5000, -300}, {310, 195, 330, 205}, {5, -20, 9, 210}};
  for (const Box& line : across) lines.push_back(line);
  int colour = 0;
  for (const Box& line : lines) expect_line_as_model(line, ++colour % 4);
}

TEST(ScreenAgainstModel, CellsInTheCornersAndOffTheGrid) {
  struct Row {
    int col, row, colour;
  };
  const Row rows[] = {
      {0, 0, 3},         {39, 0, 3}, {0, 24, 1}, {39, 24, 2}, {17, 11, 3},
      {-1, 0, 3},        {40, 0, 3}, {0, -1, 3}, {0, 25, 3},  {-2147483647 - 1, 3, 3},
      {3, 2147483647, 3}};
  // Top row first: among them a solid row, an empty one and both alternating patterns, so that set
  // and unset bits meet at each place in a byte.
  const rt::CellBits bits = {0x81, 0x42, 0x24, 0x18, 0xFF, 0x00, 0xAA, 0x55};
  for (const Row& row : rows) {
    expect_as_model("cell " + std::to_string(row.col) + ", " + std::to_string(row.row),
                    [&](rt::Screen& screen, PixelModel& model) {
                      screen.put_cell(row.col, row.row, bits, row.colour);
                      // The model is called for cells on the 40 by 25 grid alone. For the others
                      // the screen must stay as it was, and col * 8 or row * 8 in the model could
                      // overflow an int.
                      if (row.col >= 0 && row.col < 40 && row.row >= 0 && row.row < 25) {
                        model.cell(row.col, row.row, bits, row.colour);
                      }
                    });
  }
}

TEST(ScreenRows, ARowIsItsEightyBytesInScreenOrder) {
  rt::Screen screen;
  screen.set_pixel(0, 3, 3);
  screen.set_pixel(319, 3, 1);
  screen.set_pixel(4, 198, 2);
  // Row 3 is odd, the second of its half. Colour 3 in its first pixel gives 0xC0, and colour 1 in
  // its last gives 0x01 in byte 79.
  EXPECT_EQ(screen.row(3)[0], 0xC0);
  EXPECT_EQ(screen.row(3)[79], 0x01);
  EXPECT_EQ(screen.row(198)[1], 0x80);
  // Comparing addresses, not contents, shows that row() points into the screen's own memory: row
  // 198 is the hundredth even row, 99 rows of 80 bytes in.
  EXPECT_EQ(screen.row(198).data(), screen.bytes().data() + 99 * 80);
  EXPECT_EQ(screen.row(3).data(), screen.bytes().data() + 8192 + 80);
}

}  // namespace
