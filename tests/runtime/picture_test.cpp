// Picture files: the header form, headerless screen bytes, files of any other size,
// missing files and folders, and names found without regard to case.
#include "runtime/core/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/headless/headless_console.h"
#include "support/temp_folder.h"

namespace {

using test_support::TempFolder;

using Bytes = std::vector<std::uint8_t>;

// Writes made-up files into a temporary folder, loads them through a headless console and checks
// the returned flag, the screen memory and the last line of the event log. File contents depend on
// position, so a copy that is shifted or cut short shows, and the screen is first filled with one
// marker byte, so that bytes a load leaves alone show too. The tests at the end call the name
// search and the decoder directly, without a console.
Bytes pattern(std::size_t size, std::uint8_t salt = 0) {
  Bytes bytes(size);
  // i * 7 alone repeats after 256 bytes; adding i / 256 tells the blocks apart. With salt 0, byte
  // 0 is 0 and byte 256 is 1792 + 1, which is 1 once cut to a byte.
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256 + salt);
  return bytes;
}

// Puts a 7-byte header before body, with the length in its last two bytes, low byte first: 16384
// is 0x4000 and gives 0x00, 0x40. The length is passed apart from the body so that a test can
// claim more bytes than there are.
Bytes with_header(const Bytes& body, std::size_t length_field) {
  const std::array<std::uint8_t, 7> header = {0xFD,
                                              0x00,
                                              0xB8,
                                              0x00,
                                              0x00,
                                              static_cast<std::uint8_t>(length_field & 0xFF),
                                              static_cast<std::uint8_t>(length_field >> 8)};
  Bytes file(header.size() + body.size());
  std::copy(header.begin(), header.end(), file.begin());
  std::copy(body.begin(), body.end(), file.begin() + static_cast<std::ptrdiff_t>(header.size()));
  return file;
}

Bytes plus(Bytes bytes, std::initializer_list<std::uint8_t> tail) {
  bytes.insert(bytes.end(), tail);
  return bytes;
}

constexpr std::uint8_t kBefore = 0x99;  // what the screen holds before a load

class Pictures : public ::testing::Test {
 protected:
  Pictures() : headless(12 * 3600.0, folder.path()) {
    std::fill(screen().bytes().begin(), screen().bytes().end(), kBefore);
  }

  rt::Screen& screen() { return headless.console.screen(); }
  // The newest line of the log without its line break, or an empty string for an empty log.
  std::string last_event() {
    std::string log = headless.event_log();
    if (!log.empty() && log.back() == '\n') log.pop_back();
    // With a single line in the log find_last_of gives npos, and npos + 1 wraps to 0, so the whole
    // line is taken.
    return log.substr(log.find_last_of('\n') + 1);
  }
  // The screen bytes equal `expected` from offset 0, and keep kBefore after it.
  void expect_screen_holds(const Bytes& expected) {
    const auto bytes = screen().bytes();
    // Must hold before the iterator sums below, which would otherwise run past the end of the
    // screen. An empty expected passes here and makes the last check cover the whole screen; the
    // tests of failed loads rely on that.
    ASSERT_LE(expected.size(), bytes.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin()));
    EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(expected.size()),
                            bytes.end(), [](std::uint8_t b) { return b == kBefore; }));
  }

  // Declared before headless, which is given this folder's path when it is built.
  TempFolder folder;
  rt::HeadlessConsole headless;
};

TEST_F(Pictures, FormatsThatLoad) {
  struct Row {
    const char* what;
    Bytes file;
    Bytes expected_screen;
  };
  const Bytes full = pattern(16384);
  const Bytes half = pattern(8192, 3);
  // One byte after the announced picture is accepted, and so is a headerless file of 16383 or
  // 16384 bytes. A header that announces nothing still counts as loaded, though the screen keeps
  // its old bytes.
  const Row rows[] = {
      {"header", with_header(full, 16384), full},
      {"header and an end-of-file byte", plus(with_header(full, 16384), {0x1A}), full},
      {"header and a shorter picture", with_header(half, 8192), half},
      {"header and nothing", with_header({}, 0), {}},
      {"headerless 16384", full, full},
      {"headerless 16383", pattern(16383, 5), pattern(16383, 5)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Wipes out the previous row's picture, which would otherwise stand where the marker byte is
    // expected after a shorter one.
    std::fill(screen().bytes().begin(), screen().bytes().end(), kBefore);
    folder.write("pic.pic", row.file);
    EXPECT_TRUE(headless.console.load_picture("pic.pic"));
    expect_screen_holds(row.expected_screen);
    EXPECT_EQ(last_event(), "picture pic.pic loaded");
  }
}

TEST_F(Pictures, LongerLengthFieldCopiesOnlyTheScreen) {
  const Bytes body = pattern(20000);
  // The length field matches the file, so the load succeeds; the 3616 bytes past 16384 are
  // dropped.
  folder.write("big.pic", with_header(body, body.size()));
  EXPECT_TRUE(headless.console.load_picture("big.pic"));
  expect_screen_holds(Bytes(body.begin(), body.begin() + 16384));
}

TEST_F(Pictures, OtherFilesAreUnreadableAndLeaveTheScreen) {
  struct Row {
    const char* what;
    Bytes file;
  };
  const Bytes full = pattern(16384);
  // The lengths sit just outside the accepted ones: 16382 and 16385 without a header, and two
  // bytes after the picture with one.
  const Row rows[] = {
      {"empty", {}},
      {"short", pattern(100)},
      {"one byte short of headerless", pattern(16382)},
      {"one byte over headerless", pattern(16385)},
      {"long", pattern(20000)},
      {"header with two trailing bytes", plus(with_header(full, 16384), {0x1A, 0x1A})},
      {"header claiming more than the file has", with_header(pattern(100), 16384)},
      {"header cut short", {0xFD, 0x00, 0xB8}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    folder.write("bad.pic", row.file);
    EXPECT_FALSE(headless.console.load_picture("bad.pic"));
    expect_screen_holds({});
    EXPECT_EQ(last_event(), "picture bad.pic unreadable");
  }
}

TEST_F(Pictures, MissingFileIsReportedAsMissing) {
  EXPECT_FALSE(headless.console.load_picture("tense.pic"));
  expect_screen_holds({});
  EXPECT_EQ(last_event(), "picture tense.pic missing");
}

TEST_F(Pictures, FolderInItsPlaceIsUnreadable) {
  // The name exists but is no file, so the event must say unreadable and not missing.
  std::filesystem::create_directory(folder.path() / "tense.pic");
  EXPECT_FALSE(headless.console.load_picture("tense.pic"));
  expect_screen_holds({});
  EXPECT_EQ(last_event(), "picture tense.pic unreadable");
}

TEST_F(Pictures, NamesOutsideTheFolderAreNotFollowed) {
  // A file that would load if it were reached, so the failure below comes from the name and not
  // from the contents.
  folder.write("pic.pic", pattern(16384));
  std::filesystem::create_directory(folder.path() / "sub");
  rt::HeadlessConsole inner(0, folder.path() / "sub");
  EXPECT_FALSE(inner.console.load_picture("../pic.pic"));
  EXPECT_NE(inner.event_log().find("picture ../pic.pic missing"), std::string::npos);
}

TEST_F(Pictures, NameIsMatchedWithoutRegardToCase) {
  const Bytes full = pattern(16384, 9);
  folder.write("joiner.pic", full);
  EXPECT_TRUE(headless.console.load_picture("joiner.PIC"));
  expect_screen_holds(full);
  EXPECT_EQ(last_event(), "picture joiner.PIC loaded");  // the name as asked for
}

TEST_F(Pictures, ExactNameWinsOverOtherCases) {
  // A different salt in each file shows which one was loaded. The three names are separate files
  // only where the file system tells case apart.
  folder.write("Title.pic", pattern(16384, 1));
  folder.write("title.pic", pattern(16384, 2));
  folder.write("TITLE.PIC", pattern(16384, 3));
  EXPECT_TRUE(headless.console.load_picture("title.pic"));
  expect_screen_holds(pattern(16384, 2));
  EXPECT_EQ(rt::find_file_ignoring_case(folder.path(), "tItle.pic"), folder.path() / "TITLE.PIC");
}

// Of the names that match but for case, one that leads to a file wins over a dangling link,
// and of several alike the first in sort order; a dangling link is found when it is all.
TEST(FindIgnoringCase, PrefersAFileThenTheFirstInSortOrder) {
  struct Row {
    std::string what;
    std::vector<std::string> files;
    std::vector<std::string> dangling;  // links to nothing
    std::string asked;
    std::string found;  // "" for none
  };
  // The order of preference: a name that leads to a file, then the exact name, then the first in
  // sort order. So X.PIC beats a dangling x.pic even when x.pic is asked for.
  const std::vector<Row> rows = {
      {"a file over a dangling link before it in sort order", {"joiner.pic"}, {"JOINER.PIC"},
       "Joiner.Pic", "joiner.pic"},
      {"a dangling link when it is all there is", {}, {"b.pic"}, "B.PIC", "b.pic"},
      {"the first file in sort order", {"pic.PIC", "Pic.pic", "PIC.pic"}, {}, "pIC.pic",
       "PIC.pic"},
      {"an exact name that dangles loses to a file", {"X.PIC"}, {"x.pic"}, "x.pic", "X.PIC"},
      {"an exact name that dangles wins over other dangling names", {}, {"Y.pic", "y.pic"},
       "y.pic", "y.pic"},
      {"nothing alike", {"other.pic"}, {}, "tense.pic", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TempFolder folder;
    for (const std::string& name : row.files) folder.write(name, Bytes{1});
    for (const std::string& name : row.dangling) {
      // The target is never created, so the link exists while what it points to does not.
      std::filesystem::create_symlink(folder.path() / "nowhere", folder.path() / name);
    }
    const auto found = rt::find_file_ignoring_case(folder.path(), row.asked);
    EXPECT_EQ(found ? found->filename().string() : std::string(), row.found);
  }
}

TEST(PictureDecoding, HeaderIsRecognisedByItsLengthField) {
  const Bytes body = pattern(16384);
  const Bytes file = with_header(body, 16384);
  const auto decoded = rt::decode_picture(file);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(Bytes(decoded->begin(), decoded->end()), body);
  // A 16384-byte file whose first byte is FD but whose length does not fit is headerless.
  Bytes headerless = pattern(16384);
  // Read as a header, bytes 5 and 6 are 35 and 42, a length of 42 * 256 + 35 = 10787, while 16377
  // bytes follow the first seven.
  headerless[0] = 0xFD;
  const auto raw = rt::decode_picture(headerless);
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(Bytes(raw->begin(), raw->end()), headerless);
}

}  // namespace
