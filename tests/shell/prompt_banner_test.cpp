// The prompt banner: what it draws, which keys end it, and what it blanks afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson_harness.h"
#include "shell/banner_strings.h"

namespace shell_test {
namespace {

// The banner as it stands while waiting: Escape leaves it on the screen.
void show_banner_and_escape(Drill& drill) {
  drill.keys().push_key("\x1b");
  expect_left_for_menu(exit_of([&] { drill.lesson.prompt_banner(); }));
}

struct Extent {
  int x1 = 1000, y1 = 1000, x2 = -1, y2 = -1;
  void add(int x, int y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
};

// Bounding box of the pixels of the given colours within columns from..to.
Extent extent_of(const Drill& drill, std::vector<int> colours, int from, int to) {
  Extent extent;
  for (int y = 0; y < 200; ++y) {
    for (int x = from; x <= to; ++x) {
      for (int colour : colours) {
        if (drill.pixel(x, y) == colour) extent.add(x, y);
      }
    }
  }
  return extent;
}

void expect_extent(const Extent& extent, int x1, int y1, int x2, int y2) {
  EXPECT_EQ(extent.x1, x1);
  EXPECT_EQ(extent.y1, y1);
  EXPECT_EQ(extent.x2, x2);
  EXPECT_EQ(extent.y2, y2);
}

TEST(PromptBanner, DrawsTheTwentyTwoStringsInOrder) {
  for (const auto* settings : {&tense_settings(), &joiner_settings()}) {
    SCOPED_TRACE(settings->program_name);
    Drill drill(*settings);
    show_banner_and_escape(drill);

    rt::HeadlessConsole reference;
    for (const shell::BannerPiece& piece : shell::kBannerPieces) {
      reference.console.draw_macro(piece.macro);
    }
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(drill.pixel(x, y), reference.console.screen().pixel(x, y))
            << "pixel (" << x << ", " << y << ")";
      }
    }
  }
}

TEST(PromptBanner, ScrollsWordsAndLettersWhereTheyBelong) {
  Drill drill(joiner_settings());
  show_banner_and_escape(drill);
  // The two white scroll outlines, ending at the screen's right and bottom edges.
  expect_extent(extent_of(drill, {3}, 0, 239), 0, 177, 223, 199);
  expect_extent(extent_of(drill, {3}, 240, 319), 284, 177, 319, 199);
  // "or" between the scrolls.
  expect_extent(extent_of(drill, {1, 2}, 240, 270), 247, 183, 263, 189);
  // Every letter within pixel rows 180 to 189.
  expect_extent(extent_of(drill, {1, 2}, 0, 319), 11, 180, 311, 189);

  struct Run {
    int y;
    std::string colours;  // from x onwards: c cyan, m magenta, . black
    int x;
  };
  const std::vector<Run> runs = {
      {180, ".ccccccm.", 10},    // P: bm11,180 c1r6 c2r0
      {181, ".ccm..ccm.", 10},   // P: two runs
      {189, ".cccccccm.", 21},   // u: its foot
      {181, ".ccc.", 76},        // S: the run that ends in cyan
      {183, ".ccmcccm.", 196},   // r: magenta overdrawn by the second run
      {184, ".cccmccm.", 196},   // r
      {180, ".cccccccm.", 286},  // E of Esc
  };
  for (const Run& run : runs) {
    for (std::size_t i = 0; i < run.colours.size(); ++i) {
      const int x = run.x + static_cast<int>(i);
      const int expected = run.colours[i] == 'c' ? 1 : run.colours[i] == 'm' ? 2 : 0;
      EXPECT_EQ(drill.pixel(x, run.y), expected) << "pixel (" << x << ", " << run.y << ")";
    }
  }
}

TEST(PromptBanner, PlaysTheJingleInTheBackground) {
  Drill drill(tense_settings());
  drill.keys().push_keys(" ");
  const double before = drill.keys().virtual_seconds();
  drill.lesson.prompt_banner();
  EXPECT_NE(drill.headless.event_log().find("note 35 0.0667\nnote 40 0.0667\nnote 45 0.0667\n"),
            std::string::npos)
      << drill.headless.event_log();
  EXPECT_LT(drill.keys().virtual_seconds() - before, 0.05);  // did not wait for the notes
}

struct BlankingCase {
  const shell::DrillSettings& settings;
  int row_176_after;
};

TEST(PromptBanner, SpaceBlanksTheBannerRowsAndKeepsTheCursor) {
  const std::vector<BlankingCase> cases = {{tense_settings(), 0}, {joiner_settings(), 3}};
  for (const BlankingCase& c : cases) {
    SCOPED_TRACE(c.settings.program_name);
    Drill drill(c.settings);
    drill.console().draw_line(0, 160, 319, 199, 3, rt::LineKind::FilledBox);
    drill.console().locate(5, 7);
    drill.keys().push_keys(" ");
    drill.lesson.prompt_banner();
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(drill.pixel(x, 175), 3) << x;
      ASSERT_EQ(drill.pixel(x, 176), c.row_176_after) << x;
      for (int y = 177; y < 200; ++y) ASSERT_EQ(drill.pixel(x, y), 0) << x << ", " << y;
    }
    EXPECT_EQ(drill.console().cursor_row(), 5);
    EXPECT_EQ(drill.console().cursor_col(), 7);
  }
}

TEST(PromptBanner, OtherKeysAreDroppedUntilTheSpaceBar) {
  Drill drill(tense_settings());
  for (const std::string& key : {std::string("\r"), std::string("a"), extended(77), extended(59),
                                 std::string("\b"), std::string(" "), std::string("b")}) {
    drill.keys().push_key(key);
  }
  drill.lesson.prompt_banner();
  EXPECT_EQ(drill.keys().queued_keys(), 1u);  // "b" waits for the next reader
}

TEST(PromptBanner, EscapeAfterOtherKeysLeavesForTheMenu) {
  Drill drill(joiner_settings());
  for (const char* key : {"x", "\r", "\x1b", " "}) drill.keys().push_key(key);
  expect_left_for_menu(exit_of([&] { drill.lesson.prompt_banner(); }));
  EXPECT_EQ(drill.keys().queued_keys(), 1u);
}

TEST(PromptBanner, WithoutAKeyItKeepsWaiting) {
  Drill drill(tense_settings());
  EXPECT_THROW(drill.lesson.prompt_banner(), rt::KeysUsedUp);
}

}  // namespace
}  // namespace shell_test
