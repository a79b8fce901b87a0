// The lesson menu on a headless console: which key starts which lesson, the highlight on
// the screen, and the program a start under each name chooses.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/menu_program.h"
#include "menu/suite.h"
#include "runtime/core/keys.h"
#include "runtime/headless/headless_console.h"
#include "support/golden.h"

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
