// Draws the title pictures of the drills and the menu from code and writes them as
// picture files:
//   make_title_pictures [OUTPUT_DIR] [--png PREVIEW_DIR]
// OUTPUT_DIR (default "data") gets tense.pic, joiner.pic and menu.pic; PREVIEW_DIR, when given,
// gets a PNG of each for looking at. Each picture's top 40 pixel rows are a header band
// that the drills keep on the screen for the whole run, so the title lives there.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/dump.h"
#include "runtime/core/screen.h"

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = kGlyphWidth + 1;  // in font pixels

using GlyphRows = std::array<std::string_view, kGlyphHeight>;

// A 5x7 capital font drawn for these pictures; '#' is a lit pixel.
GlyphRows glyph(char c) {
  switch (c) {
    case 'A':
      return {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    case 'B':
      return {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."};
    case 'C':
      return {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."};
    case 'D':
      return {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."};
    case 'E':
      return {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
    case 'F':
      return {"#####", "#....", "#....", "####.", "#....", "#....", "#...."};
    case 'G':
      return {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"};
    case 'H':
      return {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    case 'I':
      return {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."};
    case 'J':
      return {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."};
    case 'K':
      return {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"};
    case 'L':
      return {"#....", "#....", "#....", "#....", "#....", "#....", "#####"};
    case 'M':
      return {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"};
    case 'N':
      return {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"};
    case 'O':
      return {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
    case 'P':
      return {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};
    case 'Q':
      return {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"};
    case 'R':
      return {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
    case 'S':
      return {".####", "#....", "#....", ".###.", "....#", "....#", "####."};
    case 'T':
      return {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
    case 'U':
      return {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
    case 'V':
      return {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."};
    case 'W':
      return {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."};
    case 'X':
      return {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"};
    case 'Y':
      return {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."};
    case 'Z':
      return {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"};
    case '.':
      return {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."};
    case '-':
      return {".....", ".....", ".....", ".###.", ".....", ".....", "....."};
    default:
      return {".....", ".....", ".....", ".....", ".....", ".....", "....."};
  }
}

int text_width(std::string_view text, int scale) {
  return text.empty() ? 0 : (static_cast<int>(text.size()) * kGlyphAdvance - 1) * scale;
}

class Painter {
 public:
  explicit Painter(rt::Screen& screen) : screen_(screen) {}

  void pixel(int x, int y, int colour) { screen_.set_pixel(x, y, colour); }
  void box(int x1, int y1, int x2, int y2, int colour) {
    screen_.fill_rect(x1, y1, x2, y2, colour);
  }

  void line(int x1, int y1, int x2, int y2, int colour) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      pixel(x1, y1, colour);
      if (x1 == x2 && y1 == y2) return;
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x1 += sx;
      }
      if (twice <= dx) {
        error += dx;
        y1 += sy;
      }
    }
  }

  void circle(int cx, int cy, int radius, int colour) {
    int x = radius;
    int y = 0;
    int error = 1 - radius;
    while (x >= y) {
      for (const auto& [px, py] : std::array<std::pair<int, int>, 8>{
               {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}}}) {
        pixel(cx + px, cy + py, colour);
      }
      ++y;
      if (error < 0) {
        error += 2 * y + 1;
      } else {
        --x;
        error += 2 * (y - x) + 1;
      }
    }
  }

  // Plain lettering: every font pixel a scale x scale block.
  void text(int x, int y, std::string_view letters, int scale, int colour) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const GlyphRows rows = glyph(letters[i]);
      const int left = x + static_cast<int>(i) * kGlyphAdvance * scale;
      for (int row = 0; row < kGlyphHeight; ++row) {
        for (int col = 0; col < kGlyphWidth; ++col) {
          if (rows[row][col] != '#') continue;
          box(left + col * scale, y + row * scale, left + (col + 1) * scale - 1,
              y + (row + 1) * scale - 1, colour);
        }
      }
    }
  }

  void centred_text(int centre_x, int y, std::string_view letters, int scale, int colour) {
    text(centre_x - text_width(letters, scale) / 2, y, letters, scale, colour);
  }

  // Title lettering: a magenta drop shadow, a white face and a cyan rim on its top
  // left, so the letters stand out of the black band.
  void title(int centre_x, int y, std::string_view letters, int scale) {
    const int x = centre_x - text_width(letters, scale) / 2;
    text(x + 2, y + 2, letters, scale, rt::kMagenta);
    text(x, y, letters, scale, rt::kCyan);
    text(x + 1, y + 1, letters, scale, rt::kWhite);
  }

 private:
  rt::Screen& screen_;
};

// A clock face: white rim, twelve cyan ticks, magenta hands.
void clock_face(Painter& paint, int cx, int cy, int radius, int hour_dx, int hour_dy, int minute_dx,
                int minute_dy) {
  paint.circle(cx, cy, radius, rt::kWhite);
  paint.circle(cx, cy, radius - 1, rt::kWhite);
  const std::array<std::pair<int, int>, 12> ticks = {{{0, -1000},
                                                      {500, -866},
                                                      {866, -500},
                                                      {1000, 0},
                                                      {866, 500},
                                                      {500, 866},
                                                      {0, 1000},
                                                      {-500, 866},
                                                      {-866, 500},
                                                      {-1000, 0},
                                                      {-866, -500},
                                                      {-500, -866}}};
  for (const auto& [tx, ty] : ticks) {
    const int outer = radius - 3;
    paint.pixel(cx + tx * outer / 1000, cy + ty * outer / 1000, rt::kCyan);
  }
  paint.line(cx, cy, cx + minute_dx, cy + minute_dy, rt::kMagenta);
  paint.line(cx, cy, cx + hour_dx, cy + hour_dy, rt::kCyan);
  paint.box(cx - 1, cy - 1, cx + 1, cy + 1, rt::kWhite);
}

// The header band both pictures share: a cyan and magenta rule below the title.
void band_rule(Painter& paint) {
  paint.box(8, 35, 311, 35, rt::kCyan);
  paint.box(12, 37, 307, 37, rt::kMagenta);
}

void draw_tense_picture(rt::Screen& screen) {
  Painter paint(screen);
  screen.clear();

  // Header band: the title between two clocks, one looking back and one ahead.
  paint.title(160, 3, "TENSES", 4);
  clock_face(paint, 40, 17, 14, -6, -3, 0, -10);
  clock_face(paint, 280, 17, 14, 6, 3, 9, 0);
  band_rule(paint);

  // Lower part. The subtitle sits on text row 12, which the instruction page covers
  // whole; the time line keeps to rows 21 to 25, below every text the picture shows
  // through, so no text cuts into it.
  paint.centred_text(160, 88, "SIX TENSES OF THE INDICATIVE MOOD", 1, rt::kCyan);

  const std::array<int, 3> stops = {64, 156, 246};
  const std::array<std::string_view, 3> simple = {"DID", "DO", "SHALL DO"};
  const std::array<std::string_view, 3> times = {"PAST", "PRESENT", "FUTURE"};
  constexpr int kLineY = 179;
  paint.box(12, kLineY, 300, kLineY + 1, rt::kCyan);
  for (int i = 0; i < 4; ++i)
    paint.line(300 + i, kLineY - 3 + i, 300 + i, kLineY + 4 - i, rt::kCyan);
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const int x = stops[i];
    paint.box(x - 1, kLineY - 3, x, kLineY + 4, rt::kWhite);
    paint.centred_text(x, 161, simple[i], 2, rt::kMagenta);
    paint.centred_text(x, 187, times[i], 1, rt::kWhite);
  }
}

void draw_joiner_picture(rt::Screen& screen) {
  Painter paint(screen);
  screen.clear();

  paint.title(160, 1, "LINKING VERBS", 3);
  paint.centred_text(160, 26, "AND PREDICATE COMPLEMENTS", 1, rt::kCyan);
  band_rule(paint);

  // Lower part: one sentence and its diagram, subject | linking verb \ complement.
  paint.centred_text(160, 90, "THE SKY IS BLUE.", 1, rt::kWhite);
  constexpr int kBaseY = 140;
  paint.box(28, kBaseY, 120, kBaseY + 2, rt::kWhite);
  paint.box(120, kBaseY, 212, kBaseY + 2, rt::kMagenta);
  paint.box(212, kBaseY, 296, kBaseY + 2, rt::kCyan);
  paint.box(119, kBaseY - 14, 120, kBaseY + 9, rt::kWhite);
  paint.line(196, kBaseY - 16, 212, kBaseY, rt::kCyan);
  paint.line(195, kBaseY - 16, 211, kBaseY, rt::kCyan);
  paint.centred_text(74, kBaseY - 18, "SKY", 2, rt::kWhite);
  paint.centred_text(164, kBaseY - 18, "IS", 2, rt::kMagenta);
  paint.centred_text(256, kBaseY - 18, "BLUE", 2, rt::kCyan);
  paint.centred_text(74, kBaseY + 12, "SUBJECT", 1, rt::kWhite);
  paint.centred_text(164, kBaseY + 12, "LINKING VERB", 1, rt::kMagenta);
  paint.centred_text(256, kBaseY + 12, "COMPLEMENT", 1, rt::kCyan);
}

// The menu's picture is its header band only: the suite's name in large lettering over
// the rule; the menu draws its lessons on the black below.
void draw_menu_picture(rt::Screen& screen) {
  Painter paint(screen);
  screen.clear();

  paint.title(160, 6, "GRAMMAR DRILLS", 3);
  paint.box(20, 13, 27, 14, rt::kMagenta);
  paint.box(292, 13, 299, 14, rt::kMagenta);
  paint.box(16, 17, 27, 18, rt::kCyan);
  paint.box(292, 17, 303, 18, rt::kCyan);
  band_rule(paint);
}

bool write_picture(void (*draw)(rt::Screen&), const std::filesystem::path& pic,
                   const std::filesystem::path& png) {
  rt::Screen screen;
  draw(screen);
  if (!rt::write_pic(screen, pic)) {
    std::fprintf(stderr, "make_title_pictures: cannot write %s\n", pic.c_str());
    return false;
  }
  if (!png.empty() && !rt::write_png(screen, png)) {
    std::fprintf(stderr, "make_title_pictures: cannot write %s\n", png.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path output_dir = "data";
  std::filesystem::path preview_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--png" && i + 1 < argc) {
      preview_dir = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      output_dir = arg;
    } else {
      std::fprintf(stderr, "usage: make_title_pictures [OUTPUT_DIR] [--png PREVIEW_DIR]\n");
      return 2;
    }
  }
  const auto preview = [&](const char* name) {
    return preview_dir.empty() ? std::filesystem::path{} : preview_dir / name;
  };
  const bool ok =
      write_picture(draw_tense_picture, output_dir / "tense.pic", preview("tense.png")) &&
      write_picture(draw_joiner_picture, output_dir / "joiner.pic", preview("joiner.png")) &&
      write_picture(draw_menu_picture, output_dir / "menu.pic", preview("menu.png"));
  return ok ? 0 : 1;
}
