// Screen dumps: the PNG in the four window colours read back pixel for pixel, the
// picture-file dump loading back unchanged, and the golden comparison helper.
#include "runtime/core/dump.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/headless/headless_console.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace {

using test_support::TempFolder;

// Sends one patterned screen through the PNG writer and reader, through the picture-file writer
// and the console's loader, and through the golden comparison, then checks that the pixels survive
// or that the right failure is reported. Each test writes into a TempFolder of its own, so no
// picture left by another can decide its result. The pattern stays within colours 0 to 3, and its
// x * y term makes neighbouring rows differ in more than a shift: row 0 starts 0, 3, 2, 1 while
// row 1 is all 1.
void draw_sample(rt::Screen& screen) {
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) screen.set_pixel(x, y, (x * 3 + y * 5 + x * y) % 4);
  }
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool same_pixels(const rt::Screen& a, const rt::Screen& b) {
  return std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin());
}

TEST(Dumps, PngReadsBackPixelForPixel) {
  TempFolder folder;
  rt::Screen screen, back;
  draw_sample(screen);
  ASSERT_TRUE(rt::write_png(screen, folder.path() / "s.png"));
  ASSERT_TRUE(rt::read_png(folder.path() / "s.png", back));
  EXPECT_TRUE(same_pixels(screen, back));
}

TEST(Dumps, ReadPngRefusesWhatIsNotAScreen) {
  TempFolder folder;
  rt::Screen screen;
  // Three bytes are shorter than the PNG signature; none.png is never written, so it covers the
  // missing file.
  folder.write("junk.png", {1, 2, 3});
  EXPECT_FALSE(rt::read_png(folder.path() / "junk.png", screen));
  EXPECT_FALSE(rt::read_png(folder.path() / "none.png", screen));
}

TEST(Dumps, PictureDumpHasTheHeaderAndLoadsBack) {
  TempFolder folder;
  rt::HeadlessConsole headless(0, folder.path());
  draw_sample(headless.console.screen());
  ASSERT_TRUE(rt::write_pic(headless.console.screen(), folder.path() / "s.pic"));
  const auto bytes = file_bytes(folder.path() / "s.pic");
  // Asserted before the header is compared, because stepping 7 bytes into a shorter file would run
  // past its end.
  ASSERT_EQ(bytes.size(), 7u + 16384u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 7),
            (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
  rt::HeadlessConsole other(0, folder.path());
  // The second console starts with a screen of its own, so a match can only come from the file.
  // The capitals also check that s.pic is found whatever the case of the name.
  ASSERT_TRUE(other.console.load_picture("S.PIC"));
  EXPECT_TRUE(same_pixels(headless.console.screen(), other.console.screen()));
}

TEST(Golden, MatchingScreenPasses) {
  TempFolder folder;
  rt::Screen screen;
  draw_sample(screen);
  ASSERT_TRUE(rt::write_png(screen, folder.path() / "same.png"));
  expect_screen_matches(screen, folder.path() / "same.png");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "same-ACTUAL.png"));
}

TEST(Golden, MismatchNamesTheFirstPixelAndWritesTheActualScreen) {
  TempFolder folder;
  rt::Screen expected, actual;
  draw_sample(expected);
  draw_sample(actual);
  ASSERT_TRUE(rt::write_png(expected, folder.path() / "shot.png"));
  // Adding 1 or 2 modulo 4 always gives another valid colour: here 1 becomes 2, and below 2
  // becomes 0.
  actual.set_pixel(5, 7, (expected.pixel(5, 7) + 1) % 4);
  actual.set_pixel(300, 150, (expected.pixel(300, 150) + 2) % 4);
  EXPECT_NONFATAL_FAILURE(expect_screen_matches(actual, folder.path() / "shot.png"),
                          "in 2 pixels; first differing pixel (5, 7)");
  rt::Screen written;
  ASSERT_TRUE(rt::read_png(folder.path() / "shot-ACTUAL.png", written));
  EXPECT_TRUE(same_pixels(written, actual));
}

TEST(Golden, MissingExpectedPictureFailsUnlessUpdating) {
  // When updating, a missing picture is not a failure, so the expectations below would not hold.
  if (golden::update_requested()) GTEST_SKIP() << "UPDATE_GOLDEN is set";
  TempFolder folder;
  rt::Screen screen;
  EXPECT_NONFATAL_FAILURE(expect_screen_matches(screen, folder.path() / "new.png"),
                          "UPDATE_GOLDEN=1");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "new.png"));
}

}  // namespace
