// The title picture and the way out to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lesson_harness.h"
#include "support/temp_folder.h"

namespace shell_test {
namespace {

// A folder holding an all-white picture under the drill's file name.
class PictureFolder {
 public:
  // EXPECT_TRUE rather than ASSERT_TRUE, which cannot be used in a constructor: if the picture
  // cannot be written the test is marked failed but still runs on.
  explicit PictureFolder(std::string_view file_name) {
    rt::Screen white;
    white.fill_rect(0, 0, 319, 199, 3);
    EXPECT_TRUE(rt::write_pic(white, folder_ / file_name));
  }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  // Owns the folder: the picture is deleted with this object, so it has to live as long as the
  // drill that loads it.
  test_support::TempFolder folder_;
};

TEST(ShowTitlePicture, LoadsThePictureAndBlanksItsTopLeftCorner) {
  for (const auto* settings : {&tense_settings(), &joiner_settings()}) {
    SCOPED_TRACE(settings->program_name);
    // Declared before the drill, and so destroyed after it.
    PictureFolder folder(settings->layout.picture_file);
    Drill drill(*settings, kNoon, folder.path());
    drill.lesson.show_title_picture();
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        // The blanked corner is 4 by 4 pixels, x and y from 0 to 3. An all-white picture makes a
        // corner one pixel too large or too small show up.
        const int expected = x <= 3 && y <= 3 ? 0 : 3;
        ASSERT_EQ(drill.pixel(x, y), expected) << x << ", " << y;
      }
    }
  }
}

TEST(ShowTitlePicture, TenseClearsTheScreenFirstJoinerDoesNot) {
  for (const auto* settings : {&tense_settings(), &joiner_settings()}) {
    SCOPED_TRACE(settings->program_name);
    PictureFolder folder(settings->layout.picture_file);
    Drill drill(*settings, kNoon, folder.path());
    // Any place but row 1, column 1 would do: the cursor's move home is what tells a cleared
    // screen from one that was drawn over.
    drill.console().locate(12, 9);
    drill.lesson.show_title_picture();
    // clear_screen homes the cursor; the picture itself leaves it alone.
    EXPECT_EQ(drill.console().cursor_row(), settings->layout.title_clears_screen ? 1 : 12);
    EXPECT_EQ(drill.console().cursor_col(), settings->layout.title_clears_screen ? 1 : 9);
  }
}

TEST(ShowTitlePicture, AMissingPictureLeavesABlackPictureArea) {
  for (const auto* settings : {&tense_settings(), &joiner_settings()}) {
    SCOPED_TRACE(settings->program_name);
    Drill drill(*settings);
    // Fills the screen with colour 2 first, so black afterwards means it was blanked and not
    // merely never drawn on.
    drill.console().draw_line(0, 0, 319, 199, 2, rt::LineKind::FilledBox);
    drill.lesson.show_title_picture();
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) ASSERT_EQ(drill.pixel(x, y), 0) << x << ", " << y;
    }
    // The event log must also name the picture that was not found.
    EXPECT_NE(drill.headless.event_log().find(
                  "picture " + std::string(settings->layout.picture_file) + " missing"),
              std::string::npos);
  }
}

TEST(LeaveToMenu, StartsTheMenuProgram) {
  Drill drill(joiner_settings());
  expect_left_for_menu(exit_of([&] { drill.lesson.leave_to_menu(); }));
}

}  // namespace
}  // namespace shell_test
