// read_line and input_answer: the prompt, the echo with Backspace and wrapping, the
// 255-character limit, ignored keys, and Escape leaving for the menu.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/headless/headless_console.h"
#include "text_screen.h"

namespace {

using text_screen::row_text;

// Queues the keys first, then calls read_line or input_answer, and compares the returned text with
// what the echo left on the screen rows. The keys must be queued before the call, since the read
// takes them while it runs. Most tests share the fixture's console, while the table of typed lines
// builds a new one for each row. The last test replaces the headless backend with a keyboard that
// is often empty, to count how the reader waits.
class LineReader : public ::testing::Test {
 protected:
  rt::HeadlessConsole headless;
  // This reference and the next point into headless, which must stay declared above them: members
  // are initialised in order of declaration.
  rt::Console& console = headless.console;
  const rt::Screen& screen = headless.console.screen();
};

TEST_F(LineReader, ReadLineKeepsTheLineWholeAndEchoesIt) {
  struct Row {
    const char* what;
    std::string typed;
    std::string expected;
  };
  const Row rows[] = {
      {"plain", "Ann\r", "Ann"},
      {"blanks kept", "  a b  \r", "  a b  "},
      {"empty", "\r", ""},
      {"backspace", "abc\b\bd\r", "ad"},
      {"backspace on nothing", "\b\bx\r", "x"},
      {"control codes ignored",
       "a\t\x07\x1d"
       "b\r",
       "ab"},
      {"other bytes kept", "caf\xe9\r", "caf\xe9"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new console for each row keeps the cursor, screen text and event log of one case out of
    // the next.
    rt::HeadlessConsole fresh;
    fresh.backend.push_keys(row.typed);
    fresh.console.locate(10, 2);
    EXPECT_EQ(fresh.console.read_line("What is your first name? "), row.expected);
    // Latin-1 letters have glyphs: "caf\xe9" shows as typed.
    const std::string shown = "What is your first name? " + row.expected;
    // The leading blank is column 1, as the prompt starts in column 2. Blanks at the end cannot be
    // told from an empty row end, so they are cut from the expected text too.
    EXPECT_EQ(row_text(fresh.console.screen(), 10),
              " " + shown.substr(0, shown.find_last_not_of(' ') + 1));
    EXPECT_EQ(fresh.event_log().find("beep"), std::string::npos);
  }
}

TEST_F(LineReader, EnterEndsTheLineAndMovesToTheNextRow) {
  headless.backend.push_keys("hi\rnext");
  console.read_line("> ");
  EXPECT_EQ(console.cursor_row(), 2);
  EXPECT_EQ(console.cursor_col(), 1);
  EXPECT_EQ(headless.backend.queued_keys(), 4u);  // keys after Enter stay for later
}

TEST_F(LineReader, InputAnswerAsksAndDropsBlanksAround) {
  headless.backend.push_keys("  yes  sir  \r");
  console.locate(14, 2);
  EXPECT_EQ(console.input_answer("Do you want to play again"), "yes  sir");
  // Three blanks follow the question mark: one from the prompt and two typed. Only the returned
  // answer is trimmed, not the echo.
  EXPECT_EQ(row_text(screen, 14), " Do you want to play again?   yes  sir");
}

TEST_F(LineReader, InputAnswerOfOnlyBlanksIsEmpty) {
  headless.backend.push_keys("   \r");
  EXPECT_EQ(console.input_answer("Again"), "");
}

TEST_F(LineReader, ExtendedKeysAreIgnored) {
  headless.backend.push_keys("a");
  // The length is given because the key starts with a zero byte, which would otherwise end the
  // string at once. The K must not be taken for a typed letter.
  headless.backend.push_key(std::string("\0K", 2));  // left arrow
  headless.backend.push_key(std::string("\0S", 2));  // Delete
  headless.backend.push_key(std::string("\0M", 2));  // right arrow
  headless.backend.push_keys("b\r");
  EXPECT_EQ(console.read_line(""), "ab");
  EXPECT_EQ(row_text(screen, 1), "ab");
}

TEST_F(LineReader, AtMost255CharactersAreKeptAndTheEchoWraps) {
  std::string typed;
  for (int i = 0; i < 300; ++i) typed += static_cast<char>('a' + i % 26);
  headless.backend.push_keys(typed + "\r");
  const std::string line = console.read_line("");
  EXPECT_EQ(line, typed.substr(0, 255));
  // 255 characters fill six rows of 40 and leave 15 for the seventh. The alphabet repeats every
  // 26, out of step with the rows, so a misplaced row shows.
  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(row_text(screen, row), typed.substr(static_cast<std::size_t>((row - 1) * 40), 40));
  }
  EXPECT_EQ(row_text(screen, 7), typed.substr(240, 15));
  EXPECT_EQ(row_text(screen, 8), "");
}

TEST_F(LineReader, ErasingStillWorksAtTheLimit) {
  // The y and z find the line full and are dropped, so the two Backspaces take away x's: 255
  // becomes 253, then Q is added.
  headless.backend.push_keys(std::string(255, 'x') + "yz\b\bQ\r");
  const std::string line = console.read_line("");
  EXPECT_EQ(line, std::string(253, 'x') + "Q");
}

TEST_F(LineReader, BackspaceErasesBackAcrossTheRowEnd) {
  // The 41st w stands alone on row 2. The first Backspace erases it, the second must go back to
  // column 40 of row 1, leaving 39.
  headless.backend.push_keys(std::string(41, 'w') + "\b\b\r");
  EXPECT_EQ(console.read_line(""), std::string(39, 'w'));
  EXPECT_EQ(row_text(screen, 1), std::string(39, 'w'));
  EXPECT_EQ(row_text(screen, 2), "");
}

TEST_F(LineReader, EscapeLeavesForTheMenu) {
  headless.backend.push_keys(
      "Bob\x1b"
      "more\r");
  try {
    // The keys after Escape end in Enter, so a read that ignored Escape would return and reach the
    // FAIL below.
    console.read_line("Name? ");
    FAIL() << "read_line returned";
  } catch (const rt::ProgramExit& exit) {
    EXPECT_EQ(exit.kind, rt::ProgramExit::Kind::RunProgram);
    EXPECT_EQ(exit.program, "menu");
  }
}

// A keyboard that is often empty, on a backend counting the rests taken between polls.
class SlowKeyboard : public rt::Backend, public rt::KeySource, public rt::EventSink {
 public:
  explicit SlowKeyboard(std::string keys) : keys_(std::move(keys)) {}
  int idles = 0;
  int empty_polls = 0;

  std::string next_key() override {
    // Only every fourth poll hands over a key, so three empty ones come before each. Once the keys
    // run out every poll is empty, so the text given must end in Enter or the read would wait
    // forever.
    if (++polls_ % 4 != 0 || keys_.empty()) {
      ++empty_polls;
      return "";
    }
    std::string key(1, keys_.front());
    keys_.erase(0, 1);
    return key;
  }
  void show_screen(const rt::Screen&) override {}
  // Counts without sleeping, so the test takes no real time.
  void idle() override { ++idles; }
  double timer_seconds() override { return 0; }
  void present() override {}
  void play_notes(const std::vector<rt::Note>&, bool) override {}
  void beep() override {}
  void cursor_moved(int, int, bool) override {}
  rt::Speech& speech() override { return speech_; }
  void picture(std::string_view, rt::PictureEvent, std::string_view) override {}
  void restart() override {}
  void run(std::string_view) override {}

 private:
  struct Unspoken final : rt::Speech {
    bool say(std::string_view) override { return true; }
    void stop() override {}
    bool speaking() override { return false; }
  } speech_;
  std::string keys_;
  int polls_ = 0;
};

TEST(LineReaderWaiting, RestsBetweenEmptyPolls) {
  SlowKeyboard keyboard("ok\r");
  rt::Console console(keyboard, keyboard, keyboard, {});
  EXPECT_EQ(console.read_line(""), "ok");
  // Three keys, counting Enter, with three empty polls before each make 9. The reader must rest
  // once for each of them, neither spinning nor resting after a key.
  EXPECT_EQ(keyboard.empty_polls, 9);
  EXPECT_EQ(keyboard.idles, keyboard.empty_polls);
}

}  // namespace
