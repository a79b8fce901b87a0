// The lesson menu on a headless console: which key starts which lesson, the highlight on
// the screen, and the program a start under each name chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/menu_program.h"
#include "menu/suite.h"
#include "runtime/core/dump.h"
#include "runtime/core/keys.h"
#include "runtime/core/screen.h"
#include "runtime/headless/headless_console.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace {

const std::filesystem::path kDataDir = std::filesystem::path(TEST_SOURCE_DIR) / "data";
const std::filesystem::path kGoldenDir =
    std::filesystem::path(TEST_SOURCE_DIR) / "tests" / "menu" / "golden";
const std::string kUp = rt::extended_key(rt::ScanCode::Up);
const std::string kDown = rt::extended_key(rt::ScanCode::Down);
const std::string kLeft = rt::extended_key(rt::ScanCode::Left);
const std::string kEnter(rt::kEnterKey);
const std::string kEscape(rt::kEscapeKey);

// How a run of the menu ended: "run NAME", "leave", or "waiting" when it still wanted a key.
struct MenuRun {
  std::string outcome;
  rt::HeadlessConsole headless{12 * 3600.0, kDataDir};
};

void play(MenuRun& run, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) run.headless.backend.push_key(key);
  const rt::DrillProgram program = menu::menu_program(suite::lessons());
  try {
    program.run(run.headless.console);
    run.outcome = "leave";
  } catch (const rt::ProgramExit& exit) {
    switch (exit.kind) {
      case rt::ProgramExit::Kind::RunProgram:
        run.outcome = "run " + exit.program;
        break;
      case rt::ProgramExit::Kind::Quit:
        run.outcome = "leave";
        break;
      default:
        run.outcome = "waiting";
        break;
    }
  } catch (const rt::KeysUsedUp&) {
    run.outcome = "waiting";
  }
}

TEST(LessonMenu, EachKeyChoosesAsItShould) {
  struct Row {
    std::vector<std::string> keys;
    std::string outcome;
  };
  const std::vector<Row> rows = {
      {{"1"}, "run tense"},
      {{"2"}, "run joiner"},
      {{"3"}, "leave"},
      {{kEnter}, "run tense"},  // the first lesson is highlighted at the start
      {{kDown, kEnter}, "run joiner"},
      {{kDown, kDown, kEnter}, "leave"},
      {{kDown, kDown, kDown, kEnter}, "run tense"},  // down from the last wraps to the top
      {{kUp, kEnter}, "leave"},                      // up from the top wraps to the last
      {{kDown, kUp, kEnter}, "run tense"},
      {{kDown, "1"}, "run tense"},  // a number wins over the highlight
      {{kEscape}, "leave"},
      {{"q"}, "leave"},
      {{"Q"}, "leave"},
      {{"4", "0", "x", " ", kLeft}, "waiting"},  // no lesson of these numbers; other keys
      {{"4", "2"}, "run joiner"},
  };
  for (const Row& row : rows) {
    std::string trace;
    for (const std::string& key : row.keys)
      trace += "[" + (key[0] ? key : "0+" + key.substr(1)) + "]";
    SCOPED_TRACE(trace);
    MenuRun run;
    play(run, row.keys);
    EXPECT_EQ(run.outcome, row.outcome);
  }
}

// A French keyboard types & é " on the keys 1, 2, 3 without Shift.
TEST(LessonMenu, ANumberRowKeyChoosesByItsDigit) {
  struct Row {
    std::string text;
    char digit;
    std::string outcome;
  };
  const std::vector<Row> rows = {
      {"&", '1', "run tense"},
      {"\xe9", '2', "run joiner"},
      {"\"", '3', "leave"},
      {"'", '4', "waiting"},  // no lesson of that number
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    MenuRun run;
    run.headless.backend.push_key(row.text, row.digit);
    play(run, {});
    EXPECT_EQ(run.outcome, row.outcome);
  }
}

TEST(LessonMenu, DrawsTheLessonsWithTheFirstHighlighted) {
  MenuRun run;
  play(run, {});
  expect_screen_matches(run.headless.console.screen(), kGoldenDir / "menu.png");
  EXPECT_NE(run.headless.event_log().find("picture menu.pic loaded"), std::string::npos);
}

TEST(LessonMenu, TheHighlightFollowsTheArrows) {
  MenuRun run;
  play(run, {kDown});
  expect_screen_matches(run.headless.console.screen(), kGoldenDir / "menu_second.png");
}

// A banks folder holding `ready` tense banks titled "Bank 01" on (their files named in the
// reverse order, so that the list's order is the titles'), and, when asked, one bank with
// faults and one .txt file whose name says no drill.
struct Banks {
  test_support::TempFolder folder;
  int ready = 0;
  bool odd_ones = false;
};

std::string numbered(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void fill(Banks& banks, int ready, bool odd_ones) {
  banks.ready = ready;
  banks.odd_ones = odd_ones;
  const std::string example = test_support::read_file(std::filesystem::path(TEST_SOURCE_DIR) /
                                                      "docs" / "examples" / "seaside.tense.txt");
  const std::string sentences = example.substr(example.find('\n', example.find("title: ")));
  for (int n = 1; n <= ready; ++n) {
    banks.folder.write("b" + numbered(100 - n) + ".tense.txt",
                       "title: Bank " + numbered(n) + sentences);
  }
  if (odd_ones) {
    banks.folder.write("harbour.tense.txt", "title: Harbour\nThe sea | sea\n");
    banks.folder.write("notes.txt", "Remember the seaside bank.\n");
  }
}

// The menu of a run on the banks folder, as program start gives it.
void play_on(MenuRun& run, const Banks& banks, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) run.headless.backend.push_key(key);
  const rt::DrillProgram program = menu::menu_program(suite::lessons());
  rt::LessonFiles files;
  files.bank_folders = {banks.folder.path()};
  const rt::FilesTaken taken = program.take_files(files);
  ASSERT_TRUE(taken.faults.empty()) << taken.faults;
  try {
    taken.run(run.headless.console);
    run.outcome = "leave";
  } catch (const rt::ProgramExit& exit) {
    if (exit.kind == rt::ProgramExit::Kind::RunProgram) {
      run.outcome = "run " + exit.program;
      for (std::size_t i = 0; i + 1 < exit.arguments.size(); ++i) {
        if (exit.arguments[i] == "--bank") {
          run.outcome += " " + std::filesystem::path(exit.arguments[i + 1]).filename().string();
        }
      }
    } else {
      run.outcome = "leave";
    }
  } catch (const rt::KeysUsedUp&) {
    const auto text = rt::screen_text(run.headless.console.screen());
    run.outcome = text[23].find("Press any key to go back.") != std::string::npos
                      ? "faults " + text[9].substr(0, text[9].find(':'))
                      : "waiting";
  }
}

// What choosing the list's entry number `entry` (from 0) does, in the order a teacher sees:
// the lessons, the banks by title, the bank with faults and the misnamed file, then Leave.
std::string outcome_of_entry(const Banks& banks, int entry) {
  if (entry == 0) return "run tense";
  if (entry == 1) return "run joiner";
  const int bank = entry - 2;
  if (bank < banks.ready) return "run tense b" + numbered(100 - (bank + 1)) + ".tense.txt";
  if (banks.odd_ones && bank == banks.ready) return "faults #harbour.tense.txt";
  if (banks.odd_ones && bank == banks.ready + 1) return "faults #notes.txt";
  return "leave";
}

// The highlight is a cyan box around the line's text with an even rim all round, the only
// cyan in the list: its rows of rim top and bottom and its columns left and right whole.
void expect_whole_highlight(const rt::Screen& screen) {
  constexpr int kBoxLeft = 28, kBoxRight = 291, kRim = 4;
  constexpr int kListTop = 64, kListBottom = 159;  // text rows 9 to 20
  int top = -1, bottom = -1;
  for (int y = kListTop; y <= kListBottom; ++y) {
    if (screen.pixel(kBoxLeft, y) != rt::kCyan) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  ASSERT_GE(top, 0) << "no highlight";
  EXPECT_EQ((bottom - top + 1) % rt::kCellSize, 0) << "rows " << top << " to " << bottom;
  EXPECT_GE(bottom - top + 1, 2 * rt::kCellSize);
  int gaps = 0, stray = 0;
  for (int y = kListTop; y <= kListBottom; ++y) {
    for (int x = rt::kCellSize; x < rt::kScreenWidth - rt::kCellSize; ++x) {
      const bool in_box = x >= kBoxLeft && x <= kBoxRight && y >= top && y <= bottom;
      const bool on_rim = in_box && (x < kBoxLeft + kRim || x > kBoxRight - kRim ||
                                     y < top + kRim || y > bottom - kRim);
      const bool cyan = screen.pixel(x, y) == rt::kCyan;
      if (on_rim && !cyan) ++gaps;
      if (!in_box && cyan) ++stray;
    }
  }
  EXPECT_EQ(gaps, 0) << "the rim has gaps";
  EXPECT_EQ(stray, 0) << "cyan outside the highlight";
}

std::string trimmed(const std::string& row) {
  const auto first = row.find_first_not_of(' ');
  return first == std::string::npos ? "" : row.substr(first, row.find_last_not_of(' ') - first + 1);
}

void expect_help_whole(const rt::Screen& screen) {
  const auto text = rt::screen_text(screen);
  EXPECT_EQ(trimmed(text[21]), "Type a number, or move with the arrows");
  EXPECT_EQ(trimmed(text[22]), "and press Enter.   Esc or Q leaves.");
  EXPECT_EQ(trimmed(text[23]), "Alt+Enter: full screen   Ctrl+M: sound");
}

std::string key_trace(const std::vector<std::string>& keys) {
  std::string trace;
  for (const std::string& key : keys) {
    trace += "[" + (key[0] ? key : "0+" + std::to_string(static_cast<int>(key[1]))) + "]";
  }
  return trace;
}

// Down as many times as the entry's number, then Enter: each line is reached, and on the
// way the highlight stays whole and the help lines stay as they are.
TEST(LessonMenuWithBanks, EveryLineIsReachedByTheArrows) {
  struct Row {
    int ready;
    bool odd_ones;
  };
  for (const Row row : {Row{1, false}, Row{7, true}, Row{40, true}, Row{0, true}}) {
    Banks banks;
    fill(banks, row.ready, row.odd_ones);
    const int entries = 3 + row.ready + (row.odd_ones ? 2 : 0);
    for (int entry = 0; entry < entries; ++entry) {
      SCOPED_TRACE(std::to_string(row.ready) + " banks, entry " + std::to_string(entry));
      std::vector<std::string> keys(static_cast<std::size_t>(entry), kDown);
      MenuRun moved;
      play_on(moved, banks, keys);
      ASSERT_EQ(moved.outcome, "waiting");
      expect_whole_highlight(moved.headless.console.screen());
      expect_help_whole(moved.headless.console.screen());
      keys.push_back(kEnter);
      MenuRun chosen;
      play_on(chosen, banks, keys);
      EXPECT_EQ(chosen.outcome, outcome_of_entry(banks, entry));
    }
  }
}

// The other keys on the forty banks: numbers choose among the lines shown, the page keys
// move a page less one line, Up from the top wraps to Leave.
TEST(LessonMenuWithBanks, PageKeysAndNumbersReachTheLinesShown) {
  const std::string kPageUp = rt::extended_key(rt::ScanCode::PageUp);
  const std::string kPageDown = rt::extended_key(rt::ScanCode::PageDown);
  Banks banks;
  fill(banks, 40, true);
  struct Row {
    std::vector<std::string> keys;
    std::string outcome;
  };
  const std::vector<Row> rows = {
      {{"1"}, "run tense"},
      {{"3"}, "run tense b99.tense.txt"},  // Bank 01
      {{"4"}, "run tense b98.tense.txt"},
      {{"5"}, "waiting"},                                // four lines are shown at the top
      {{kPageDown, kEnter}, "run tense b98.tense.txt"},  // the last line shown: Bank 02
      {{kPageDown, "1"}, "run tense"},                   // and nothing scrolled
      {{kPageDown, kPageDown, kEnter}, "run tense b95.tense.txt"},  // three on: Bank 05
      {{kPageDown, kPageDown, "5"}, "run tense b95.tense.txt"},     // at the foot of the list
      {{kPageDown, kPageDown, "1"}, "run tense b99.tense.txt"},     // Bank 01 at its head
      {{kPageDown, kPageDown, kPageUp, kEnter}, "run tense b99.tense.txt"},
      {{kUp, kEnter}, "leave"},
      {{kUp, kUp, kEnter}, "faults #notes.txt"},
      {{kUp, "1"}, "run tense b61.tense.txt"},                       // Bank 39, first of five
      {{kUp, kDown, kEnter}, "run tense"},                           // and round to the top
      {{kUp, kPageUp, kPageUp, kEnter}, "run tense b65.tense.txt"},  // Bank 35
      {{kUp, kPageDown, kEnter}, "leave"},                           // nothing further down
      {{kPageUp, kEnter}, "run tense"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(key_trace(row.keys));
    MenuRun run;
    play_on(run, banks, row.keys);
    EXPECT_EQ(run.outcome, row.outcome);
  }
}

TEST(LessonMenuWithBanks, TheScreensOfTheList) {
  struct Row {
    int ready;
    bool odd_ones;
    std::vector<std::string> keys;
    std::string golden;
  };
  const std::string kPageDown = rt::extended_key(rt::ScanCode::PageDown);
  const std::vector<Row> rows = {
      {0, false, {}, "menu.png"},  // an empty folder: the menu as without one
      {1, false, {}, "menu_one_bank.png"},
      {7, true, {}, "menu_seven_banks.png"},
      {7, true, {kUp, kUp}, "menu_seven_banks_end.png"},
      {40, true, {kPageDown, kPageDown, kDown}, "menu_forty_banks_paged.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.golden);
    Banks banks;
    fill(banks, row.ready, row.odd_ones);
    MenuRun run;
    play_on(run, banks, row.keys);
    expect_screen_matches(run.headless.console.screen(), kGoldenDir / row.golden);
  }
}

// A bank with faults chosen shows them on a screen of their own; a key comes back to the
// menu as it was, and F2 reads the line highlighted.
TEST(LessonMenuWithBanks, ABankWithFaultsShowsThemAndAKeyComesBack) {
  Banks banks;
  fill(banks, 7, true);
  MenuRun before;
  play_on(before, banks, {kUp, kUp, kUp});
  MenuRun faults;
  play_on(faults, banks, {kUp, kUp, kUp, kEnter});
  EXPECT_EQ(faults.outcome, "faults #harbour.tense.txt");
  expect_screen_matches(faults.headless.console.screen(), kGoldenDir / "menu_bank_faults.png");
  EXPECT_NE(faults.headless.event_log().find("beep"), std::string::npos);
  MenuRun back;
  const std::string kReadAloud = rt::extended_key(rt::kReadAloudScanCode);
  play_on(back, banks, {kUp, kUp, kUp, kEnter, " ", kReadAloud});
  EXPECT_EQ(back.outcome, "waiting");
  const auto back_bytes = back.headless.console.screen().bytes();
  const auto before_bytes = before.headless.console.screen().bytes();
  EXPECT_TRUE(std::equal(back_bytes.begin(), back_bytes.end(), before_bytes.begin()))
      << "the menu is not as it was";
  const std::string log = back.headless.event_log();
  const std::string last_say = log.substr(log.rfind("say "));
  EXPECT_EQ(last_say.substr(0, last_say.find('\n')), "say \"3. Faults in harbour.tense.txt\"");
}

// A file whose name says no drill is told under a heading about its name, not its
// sentences.
TEST(LessonMenuWithBanks, AMisnamedFileShowsItsNameIsAtFault) {
  Banks banks;
  fill(banks, 7, true);
  MenuRun run;
  play_on(run, banks, {kUp, kUp, kEnter});
  EXPECT_EQ(run.outcome, "faults #notes.txt");
  expect_screen_matches(run.headless.console.screen(), kGoldenDir / "menu_misnamed_faults.png");
}

// A folder of more files than the list takes ends the list with a line counting the rest,
// read aloud as it is shown; choosing it starts nothing.
TEST(LessonMenuWithBanks, FilesPastTheListsLimitAreCountedOnItsLastLine) {
  Banks banks;
  for (std::size_t n = 0; n < menu::kMostListedFiles + 12; ++n) {
    banks.folder.write("note" + std::to_string(n) + ".txt", "not a bank\n");
  }
  MenuRun run;
  const std::string kReadAloud = rt::extended_key(rt::kReadAloudScanCode);
  play_on(run, banks, {kUp, kUp, kEnter, kReadAloud});
  EXPECT_EQ(run.outcome, "waiting");
  const auto text = rt::screen_text(run.headless.console.screen());
  EXPECT_NE(std::find_if(text.begin(), text.end(),
                         [](const std::string& row) {
                           return row.find("12 more files, not listed") != std::string::npos;
                         }),
            text.end());
  const std::string log = run.headless.event_log();
  const std::string last_say = log.substr(log.rfind("say "));
  EXPECT_EQ(last_say.substr(last_say.find('.'), last_say.find('\n') - last_say.find('.')),
            ". 12 more files, not listed\"");
  EXPECT_NE(log.find("beep"), std::string::npos);
}

TEST(Suite, TheNameItIsStartedUnderOrAFirstArgumentChoosesTheProgram) {
  struct Row {
    std::string invoked_as;
    std::vector<std::string> args;
    std::string program;
    std::size_t skipped;
  };
  const std::vector<Row> rows = {
      {"grammar-drills", {}, "menu", 0},
      {"/usr/bin/grammar-drills", {"tense"}, "tense", 1},
      {"grammar-drills", {"joiner", "--mute"}, "joiner", 1},
      {"grammar-drills", {"--headless", "tense"}, "menu", 0},
      {"/usr/libexec/grammar-drills/tense", {}, "tense", 0},
      {"./joiner", {"--headless"}, "joiner", 0},
      {"menu", {"tense"}, "menu", 0},  // under a program's name, arguments are options
      {"", {}, "menu", 0},
      {"my-copy", {"unknown"}, "menu", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.invoked_as + (row.args.empty() ? "" : " " + row.args.front()));
    const suite::StartChoice choice = suite::choose_program(row.invoked_as, row.args);
    ASSERT_NE(choice.program, nullptr);
    EXPECT_EQ(choice.program->name, row.program);
    EXPECT_EQ(choice.skipped_args, row.skipped);
  }
}

TEST(Suite, EveryLessonOfTheMenuIsAProgramOfTheSuite) {
  for (const menu::LessonChoice& lesson : suite::lessons()) {
    SCOPED_TRACE(std::string(lesson.program));
    EXPECT_NE(suite::find_program(lesson.program), nullptr);
  }
  EXPECT_NE(suite::find_program(rt::kMenuProgram.name), nullptr);
  EXPECT_EQ(suite::find_program("grammar-drills"), nullptr);
}

// The standard output of a built program given these arguments; its status must be 0.
std::string output_of(const std::string& program, const std::string& arguments) {
  const std::string command =
      (std::filesystem::path(TEST_BIN_DIR) / program).string() + " " + arguments;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  std::string output;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
    output += buffer.data();
  }
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return output;
}

TEST(Suite, TheUsageNamesThePrograms) {
  const std::string usage = output_of("grammar-drills", "--help");
  EXPECT_NE(usage.find("grammar-drills [menu|tense|joiner] [OPTIONS]"), std::string::npos) << usage;
  EXPECT_NE(usage.find("--headless"), std::string::npos) << usage;
}

// The suite's executable names the suite; each link beside it names its program.
TEST(Suite, HelpAndVersionNameTheSuiteOrTheLink) {
  struct Row {
    std::string program;
    std::string arguments;
    std::string first_line;
  };
  const std::vector<Row> rows = {
      {"grammar-drills", "--version", "grammar-drills 1.0.0"},
      {"grammar-drills", "tense --version", "grammar-drills 1.0.0"},
      {"menu", "--version", "menu (grammar-drills) 1.0.0"},
      {"tense", "--version", "tense (grammar-drills) 1.0.0"},
      {"joiner", "--version", "joiner (grammar-drills) 1.0.0"},
      {"grammar-drills", "--help", "usage: grammar-drills [--fullscreen]"},
      {"menu", "--help", "usage: menu [--fullscreen]"},
      {"joiner", "--help", "usage: joiner [--fullscreen]"},
  };
  for (const Row& row : rows) {
    const std::string output = output_of(row.program, row.arguments);
    EXPECT_EQ(output.substr(0, output.find_first_of(" \n", row.first_line.size() - 1)),
              row.first_line)
        << row.program << " " << row.arguments << ":\n"
        << output;
  }
}

}  // namespace
