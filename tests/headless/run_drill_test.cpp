// The loop around one drill: a restart gives a fresh run on a reset console, and a
// hand-over to another program comes back to the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/headless/headless_console.h"
#include "runtime/start/program.h"

namespace {

using rt::ProgramExit;

// A drill with a counter of its own, as the real drills keep their state in one object.
struct CountingDrill {
  explicit CountingDrill(rt::Console& c) : console(c) {}
  rt::Console& console;
  int answers = 0;
};

TEST(RunDrill, RestartGivesAFreshRunOnAResetConsole) {
  rt::HeadlessConsole headless;
  std::vector<int> answers_at_start;
  std::vector<bool> screen_blank_at_start;
  int runs = 0;
  const rt::DrillProgram program{
      "drill", "A drill", [&](rt::Console& console) {
        CountingDrill drill(console);
        answers_at_start.push_back(drill.answers);
        const auto bytes = console.screen().bytes();
        screen_blank_at_start.push_back(
            std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }));
        ++runs;
        drill.answers = 7;
        console.locate(10, 10);
        console.print_text("run", false);
        if (runs < 3) console.restart_program();
        console.run_program("menu");
      }};

  const ProgramExit exit = rt::run_drill(headless.console, program);
  EXPECT_EQ(exit.kind, ProgramExit::Kind::RunProgram);
  EXPECT_EQ(exit.program, "menu");
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(answers_at_start, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(screen_blank_at_start, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(headless.event_log(), "restart\nrestart\n");
  EXPECT_EQ(headless.console.cursor_row(), 10);  // the last run's screen is left as it was
}

TEST(RunDrill, EveryOtherEndComesBack) {
  struct Row {
    const char* name;
    std::function<void(rt::Console&)> run;
    ProgramExit::Kind kind;
  };
  const std::vector<Row> rows = {
      {"quit",
       [](rt::Console&) {
         throw ProgramExit{ProgramExit::Kind::Quit, {}};
       },
       ProgramExit::Kind::Quit},
      {"run that simply ends", [](rt::Console&) {}, ProgramExit::Kind::Quit},
      {"run that returns with its end set for the menu",
       [](rt::Console& c) { c.end_run_with("menu"); }, ProgramExit::Kind::RunProgram},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    rt::HeadlessConsole headless;
    EXPECT_EQ(rt::run_drill(headless.console, {"drill", "A drill", row.run}).kind, row.kind);
    EXPECT_EQ(headless.event_log().find("restart"), std::string::npos);
  }
}

// A lesson's normal end returns with its hand-over set; a run restarted after asking for
// one starts without it.
TEST(RunDrill, AnEndSetOnReturningIsTheRunsEndOnce) {
  rt::HeadlessConsole headless;
  int runs = 0;
  const rt::DrillProgram program{"drill", "A drill", [&](rt::Console& console) {
                                   ++runs;
                                   if (runs == 1) {
                                     console.end_run_with("joiner");
                                     console.restart_program();
                                   }
                                   if (runs == 3) console.end_run_with("menu");
                                 }};
  // The first run's end goes with its restart: the second run simply ends.
  EXPECT_EQ(rt::run_drill(headless.console, program).kind, ProgramExit::Kind::Quit);
  EXPECT_EQ(runs, 2);
  const ProgramExit exit = rt::run_drill(headless.console, program);
  EXPECT_EQ(exit.kind, ProgramExit::Kind::RunProgram);
  EXPECT_EQ(exit.program, "menu");
  EXPECT_FALSE(headless.console.take_run_end());  // taken by the loop
}

// The headless mode's own end is no exit a window could see: it passes the loop by.
TEST(RunDrill, KeysUsedUpPassesThrough) {
  rt::HeadlessConsole headless;
  const rt::DrillProgram waits_for_a_key{"drill", "A drill", [](rt::Console& c) {
                                           while (c.poll_key().empty()) c.idle();
                                         }};
  EXPECT_THROW(rt::run_drill(headless.console, waits_for_a_key), rt::KeysUsedUp);
  EXPECT_EQ(headless.event_log(), "");
}

}  // namespace
