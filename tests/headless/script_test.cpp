// The headless script: which keys each line delivers, when lines are read, and what the
// driver hears on the event stream.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/dump.h"
#include "runtime/core/screen.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/headless/headless_console.h"
#include "runtime/headless/script_reader.h"
#include "support/temp_folder.h"

namespace {

using rt::ProgramExit;

// Feeds short scripts to a ScriptReader and checks the keys that next_key() returns, the files
// that dump lines write, the text on the event stream and the exception that ends the run. Reading
// is driven by demand: a script line is taken only when the backend's key queue is empty, so the
// tests can tell from the events how far the script has been read. Some tests leave the script out
// and drive the backend's queue and idle count directly. An extended key is one string of two
// bytes, a zero byte and then the scan code.
std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

// A script read on a headless backend of its own.
struct ScriptRun {
  explicit ScriptRun(const std::string& text) : script(text), reader(script, backend) {}
  // Members are built in the order they are declared: the backend needs the event stream and the
  // reader needs both script and backend, so the reader stays last.
  std::istringstream script;
  std::ostringstream events;
  rt::HeadlessBackend backend{events, 0};
  rt::ScriptReader reader;
};

// Every key the script delivers, in order, until it is used up.
std::vector<std::string> keys_of_script(const std::string& script_text) {
  ScriptRun run(script_text);
  std::vector<std::string> keys;
  try {
    // The loop has no other way out than an exception. KeysUsedUp is the normal end; a ProgramExit
    // or ScriptFailed would pass the catch and fail the test.
    for (;;) keys.push_back(run.reader.next_key());
  } catch (const rt::KeysUsedUp&) {
  }
  return keys;
}

struct ScriptRow {
  const char* name;
  std::string script;
  std::vector<std::string> keys;
};

TEST(Script, DeliversTheKeysEachLineNames) {
  // Rows about skipped lines end with a line that does deliver a key, which shows that reading
  // goes on after the skipped one. The row with \xAC splits its literal because a hex escape would
  // otherwise take the following b as one more digit.
  const std::vector<ScriptRow> rows = {
      {"type", "type abc\n", {"a", "b", "c"}},
      {"type keeps blanks", "type  a b \n", {" ", "a", " ", "b", " "}},
      {"type with nothing", "type \ntype x\n", {"x"}},
      {"enter", "key enter\n", {"\r"}},
      {"esc", "key esc\n", {"\x1b"}},
      {"space", "key space\n", {" "}},
      {"backspace", "key backspace\n", {"\b"}},
      {"tab", "key tab\n", {"\t"}},
      {"up", "key up\n", {extended(72)}},
      {"left", "key left\n", {extended(75)}},
      {"right", "key right\n", {extended(77)}},
      {"down", "key down\n", {extended(80)}},
      {"home", "key home\n", {extended(71)}},
      {"end", "key end\n", {extended(79)}},
      {"pgup", "key pgup\n", {extended(73)}},
      {"pgdn", "key pgdn\n", {extended(81)}},
      {"insert", "key insert\n", {extended(82)}},
      {"delete", "key delete\n", {extended(83)}},
      {"f1", "key f1\n", {extended(59)}},
      {"f10", "key f10\n", {extended(68)}},
      {"f11", "key f11\n", {extended(133)}},
      {"f12", "key f12\n", {extended(134)}},
      {"repeat count", "key right 3\n", {extended(77), extended(77), extended(77)}},
      {"count zero", "key space 0\nkey tab\n", {"\t"}},
      {"order kept across lines", "type ab\nkey enter\ntype c\n", {"a", "b", "\r", "c"}},
      {"comments and blank lines skipped", "# type no\n\n   \ntype y\n#key esc\n", {"y"}},
      {"comment needs # first", "type #x\n", {"#", "x"}},
      {"unknown command skipped", "jump 3\ntype z\n", {"z"}},
      {"unknown key skipped", "key f13\nkey enter\n", {"\r"}},
      {"bad count skipped", "key space x\nkey space -1\nkey space 2\n", {" ", " "}},
      {"line ends CR LF", "type ok\r\nkey esc\r\n", {"o", "k", "\x1b"}},
      {"last line without line end", "type q", {"q"}},
      {"utf-8 one-byte codes", "type caf\xC3\xA9\n", {"c", "a", "f", "\xE9"}},
      {"beyond one byte dropped",
       "type a\xE2\x82\xAC"
       "b\n",
       {"a", "b"}},
      {"raw byte kept", "type \xE9\n", {"\xE9"}},
  };
  for (const ScriptRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(keys_of_script(row.script), row.keys);
  }
}

TEST(Script, ReadsLinesOnlyUpToTheNextOneThatQueuesKeys) {
  test_support::TempFolder folder;
  const auto dump = folder / "later.txt";
  ScriptRun run("type ab\ndump " + dump.string() + "\ntype c\n");

  // This call reads the first line and queues both of its keys.
  EXPECT_EQ(run.reader.next_key(), "a");
  EXPECT_EQ(run.reader.next_key(), "b");  // queued: no line read for it
  EXPECT_EQ(run.events.str(), "ready\n");
  EXPECT_FALSE(std::filesystem::exists(dump));
  // The queue is empty now, so the reader runs the dump line, which gives no key, and goes
  // straight on to the next line within the same call.
  EXPECT_EQ(run.reader.next_key(), "c");
  EXPECT_TRUE(std::filesystem::exists(dump));
  EXPECT_EQ(run.events.str(), "ready\nready\nready\n");
}

TEST(Script, SaysReadyBeforeEachLineAndEndOfScriptWhenUsedUp) {
  ScriptRun run("# a comment\n\ntype a\n");
  EXPECT_EQ(run.reader.next_key(), "a");
  EXPECT_EQ(run.events.str(), "ready\nready\nready\n");
  EXPECT_THROW(run.reader.next_key(), rt::KeysUsedUp) << "a used-up script must end the run";
  // The fourth ready comes before the attempt to read that finds no line left.
  EXPECT_EQ(run.events.str(), "ready\nready\nready\nready\nend of script\n");
}

TEST(Script, PushedKeysComeFirst) {
  ScriptRun run("type z\n");
  // push_keys queues one key for each byte, while push_key queues its whole string as one key. The
  // two-byte left arrow therefore counts once: 2 + 1 + 0 = 3.
  run.backend.push_keys("hi");
  run.backend.push_key(extended(75));
  run.backend.push_key("");  // an empty key would read as "no key": not queued
  EXPECT_EQ(run.backend.queued_keys(), 3u);
  EXPECT_EQ(run.reader.next_key(), "h");
  EXPECT_EQ(run.reader.next_key(), "i");
  EXPECT_EQ(run.reader.next_key(), extended(75));
  // No ready yet: the script is not touched while pushed keys remain.
  EXPECT_EQ(run.events.str(), "");
  EXPECT_EQ(run.reader.next_key(), "z");
}

TEST(Script, PushedKeysWithoutAScriptEndAtOnce) {
  std::ostringstream events;
  // The backend serves as its own key source here. With no reader there is no script to report on,
  // so the event stream stays empty even at the end.
  rt::HeadlessBackend backend(events, 0);
  backend.push_keys("h");
  EXPECT_EQ(backend.next_key(), "h");
  EXPECT_THROW(backend.next_key(), rt::KeysUsedUp);
  EXPECT_EQ(events.str(), "");
}

TEST(Script, ALineUpToTheLimitIsReadOneByteMoreEndsTheRun) {
  // The word type and its blank take 5 bytes, so this line is exactly 65536 bytes long and holds
  // 65531 keys; 65530 are still queued after the first is taken. The line feed added below does
  // not count towards the limit.
  const std::string longest = "type " + std::string(rt::kMaxScriptLineBytes - 5, 'a');
  ScriptRun fits(longest + "\n");
  EXPECT_EQ(fits.reader.next_key(), "a");
  EXPECT_EQ(fits.backend.queued_keys(), rt::kMaxScriptLineBytes - 6);

  ScriptRun too_long("type x\n" + longest + "a\ntype y\n");
  EXPECT_EQ(too_long.reader.next_key(), "x");
  try {
    too_long.reader.next_key();
    FAIL() << "a line beyond the limit must end the run";
  } catch (const rt::ScriptFailed& failure) {
    EXPECT_EQ(failure.message, "script line 2 is longer than 65536 bytes");
  }
}

TEST(Script, QuitEndsTheRunWhereItStands) {
  ScriptRun run("type a\nquit\ntype b\n");
  EXPECT_EQ(run.reader.next_key(), "a");
  // Caught by hand instead of with EXPECT_THROW, because the kind inside the exception has to be
  // checked too.
  try {
    run.reader.next_key();
    FAIL() << "quit must end the run";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.kind, ProgramExit::Kind::Quit);
  }
}

TEST(Script, DumpsTheScreenInAllThreeForms) {
  test_support::TempFolder folder;
  // Four dumps for three forms: the last name has an ending that no form uses and must leave no
  // file behind.
  std::istringstream script("dump " + (folder / "s.png").string() + "\ndump " +
                            (folder / "s.pic").string() + "\ndump " + (folder / "s.txt").string() +
                            "\ndump " + (folder / "s.bmp").string() + "\n");
  rt::HeadlessConsole headless(12 * 3600.0, {}, &script);
  rt::Console& console = headless.console;
  // Everything is drawn before the first key is asked for, since the dump lines run only inside
  // poll_key() and save the screen as it is then.
  console.set_screen();
  console.locate(3, 5);
  console.print_text("Hello, pupil", false);
  console.draw_line(0, 192, 319, 199, 3, rt::LineKind::Box);
  EXPECT_THROW(console.poll_key(), rt::KeysUsedUp);  // the script ends after its dumps

  const std::string pic = test_support::read_file(folder / "s.pic");
  ASSERT_EQ(pic.size(), 7u + 16384u);
  // The length is given because the header contains zero bytes; without it the string would stop
  // at the first one, after a single byte.
  EXPECT_EQ(pic.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7));
  const auto bytes = console.screen().bytes();
  EXPECT_EQ(pic.substr(7), std::string(bytes.begin(), bytes.end()));

  rt::Screen from_png;
  ASSERT_TRUE(rt::read_png(folder / "s.png", from_png));
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), from_png.bytes().begin()));

  std::istringstream text(test_support::read_file(folder / "s.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  // locate(3, 5) is 1-based, so the text is in lines[2] after 4 blanks: 4 + 12 + 24 = 40 columns.
  EXPECT_EQ(lines[2], "    Hello, pupil" + std::string(24, ' '));
  EXPECT_EQ(lines[0], std::string(40, ' '));
  // Text rows are 8 pixels high, so the box from y 192 to 199 fills exactly the last one, 192 / 8
  // = 24.
  EXPECT_EQ(lines[24], std::string(40, '#'));  // a box's edges are no glyph
  EXPECT_FALSE(std::filesystem::exists(folder / "s.bmp"));
}

TEST(Script, IdleBudgetEndsARunThatNeverReadsAKey) {
  std::ostringstream events;
  rt::HeadlessBackend backend(events, 0);
  backend.set_max_idle_steps(3);
  for (int i = 0; i < 3; ++i) backend.idle();
  backend.push_keys("k");
  EXPECT_EQ(backend.next_key(), "k");  // a key read starts the count again
  // These three steps stand outside the try block: if the key read had not reset the count, the
  // first of them would throw here and fail the test.
  for (int i = 0; i < 3; ++i) backend.idle();
  try {
    backend.idle();
    FAIL() << "the fourth idle step in a row must end the run";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.kind, ProgramExit::Kind::Quit);
  }
}

TEST(Script, NoIdleBudgetByDefault) {
  std::ostringstream events;
  rt::HeadlessBackend backend(events, 0);
  for (int i = 0; i < 100000; ++i) backend.idle();
  // Each idle step moves the virtual clock on by the same amount. The sum is compared with a
  // tolerance because it gathers rounding errors.
  EXPECT_NEAR(backend.virtual_seconds(), 100000 * rt::kHeadlessIdleSeconds, 1e-6);
}

}  // namespace
