// The virtual clock: where it starts, what moves it, and midnight.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "runtime/core/music_macro.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/headless/headless_console.h"

namespace {

// Builds a note from its number and its length in seconds. The tests pass number 0 for a rest,
// which takes time like any other note and is logged as "note 0".
rt::Note note(int number, double seconds) { return rt::Note{number, 0, seconds}; }

TEST(VirtualClock, StartsWhereAskedAndIdleStepsMoveIt) {
  std::ostringstream events;
  rt::HeadlessBackend backend(events, 3600.5);
  EXPECT_DOUBLE_EQ(backend.timer_seconds(), 3600.5);
  // A hundred steps must add one second, so a single idle step is worth 0.01 s; the other tests
  // here count on that size.
  for (int i = 0; i < 100; ++i) backend.idle();
  EXPECT_NEAR(backend.timer_seconds(), 3601.5, 1e-9);
  EXPECT_EQ(events.str(), "");
}

TEST(VirtualClock, WrapsToZeroAtMidnight) {
  std::ostringstream events;
  rt::HeadlessBackend backend(events, rt::kSecondsPerDay - 0.25);
  EXPECT_NEAR(backend.timer_seconds(), 86399.75, 1e-9);
  // The half-second note starts 0.25 s before midnight and ends 0.25 s after it. timer_seconds()
  // wraps to 0.25, while virtual_seconds() runs on to 86400.25.
  backend.play_notes({note(37, 0.5)}, false);
  EXPECT_NEAR(backend.timer_seconds(), 0.25, 1e-9);
  EXPECT_NEAR(backend.virtual_seconds(), 86400.25, 1e-9);
  for (int i = 0; i < 25; ++i) backend.idle();
  EXPECT_NEAR(backend.timer_seconds(), 0.5, 1e-9);
}

// A timed pause's loop, as the lessons wait: a rest with what is left, until the time is up.
int pause_steps(rt::HeadlessBackend& backend, double pause, bool step_by_step) {
  const double start = backend.timer_seconds();
  double waited = 0;
  int calls = 0;
  do {
    if (step_by_step) {
      backend.idle();
    } else {
      // Only the remainder is asked for, so a rest that returns early is topped up on the next
      // round instead of starting the whole pause again.
      backend.idle_for(pause - waited);
    }
    ++calls;
    waited = backend.timer_seconds() - start;
    // The timer drops to 0 at midnight, which makes the difference negative. From 86398.995 to
    // 0.995 it is -86398, and adding a day gives the true 2 s. This holds for pauses shorter than
    // a day.
    if (waited < 0) waited += rt::kSecondsPerDay;
  } while (waited < pause);
  return calls;
}

// A rest of several steps ends the pause on the very step, and the clock on the very value,
// that one idle step a call does, midnight or not.
TEST(VirtualClock, ARestTakesTheStepsOfIdleStepByStep) {
  // The start 1.005 s before midnight makes the longer pauses cross it, and 100.003 lies off the
  // 0.01 grid. Pauses such as 0.015 end between two steps, so they need the step after: two steps,
  // 0.02 s.
  const double starts[] = {0, 1234.5, 36000, rt::kSecondsPerDay - 1.005, 100.003};
  const double pauses[] = {0.005, 0.01, 0.015, 0.5, 1, 2.4, 3, 7.77};
  for (const double start : starts) {
    for (const double pause : pauses) {
      SCOPED_TRACE("start " + std::to_string(start) + ", pause " + std::to_string(pause));
      std::ostringstream events;
      rt::HeadlessBackend at_once(events, start), by_steps(events, start);
      pause_steps(at_once, pause, false);
      const int steps = pause_steps(by_steps, pause, true);
      // The comparison is exact on purpose: a rest that added its time in one sum could differ
      // from repeated small steps in the last bits.
      EXPECT_EQ(at_once.virtual_seconds(), by_steps.virtual_seconds());
      // The hang guard counts the steps of a rest as it counts single steps (0: no guard).
      if (steps > 1) {
        rt::HeadlessBackend guarded(events, start);
        // One step fewer than the pause needs must end the run, and exactly enough must not. A
        // pause of one step is left out, since its limit would be 0.
        guarded.set_max_idle_steps(static_cast<std::uint64_t>(steps - 1));
        EXPECT_THROW(pause_steps(guarded, pause, false), rt::ProgramExit);
      }
      rt::HeadlessBackend enough(events, start);
      enough.set_max_idle_steps(static_cast<std::uint64_t>(steps));
      EXPECT_NO_THROW(pause_steps(enough, pause, false));
    }
  }
}

TEST(VirtualClock, TheTimeOfDayOfEveryStart) {
  struct Row {
    double start;
    double time_of_day;
  };
  // Any start is brought into the range from 0 up to, but not including, a full day. Negative
  // starts count back from midnight: -0.25 becomes 86399.75.
  const Row rows[] = {
      {0, 0},
      {36000, 36000},
      {rt::kSecondsPerDay - 0.25, rt::kSecondsPerDay - 0.25},
      {rt::kSecondsPerDay, 0},
      {rt::kSecondsPerDay + 0.5, 0.5},
      {3 * rt::kSecondsPerDay + 5, 5},
      {-0.25, rt::kSecondsPerDay - 0.25},
      {-rt::kSecondsPerDay - 1, rt::kSecondsPerDay - 1},
  };
  for (const Row& row : rows) {
    std::ostringstream events;
    rt::HeadlessBackend backend(events, row.start);
    EXPECT_EQ(backend.timer_seconds(), row.time_of_day) << "started at " << row.start;
  }
}

TEST(VirtualClock, ForegroundNotesTakeTheirTimeBackgroundNotesNone) {
  std::ostringstream events;
  rt::HeadlessBackend backend(events, 100);
  const std::vector<rt::Note> tune = {note(35, 2.0 / 30), note(0, 0.5), note(49, 2.0)};

  backend.play_notes(tune, true);
  EXPECT_DOUBLE_EQ(backend.timer_seconds(), 100);
  backend.play_notes(tune, false);
  EXPECT_NEAR(backend.timer_seconds(), 100 + 2.0 / 30 + 2.5, 1e-9);

  // Both calls log the same lines, so the log alone does not tell background from foreground; only
  // the clock does. The length 2/30 is written rounded, as 0.0667.
  const std::string one_tune = "note 35 0.0667\nnote 0 0.5\nnote 49 2\n";
  EXPECT_EQ(events.str(), one_tune + one_tune);
}

TEST(VirtualClock, MacrosThroughTheConsoleReportEveryNoteAtOnce) {
  rt::HeadlessConsole headless(1000);
  // MB plays in the background, so the clock stays at 1000. L4 gives 0.5 s a note and L8 half of
  // that.
  headless.console.play_macro("MBL4N37N0L8N40");
  EXPECT_DOUBLE_EQ(headless.console.timer_seconds(), 1000);
  EXPECT_EQ(headless.event_log(), "note 37 0.5\nnote 0 0.5\nnote 40 0.25\n");

  // This macro has no MB and must move the clock by its full second, so the background mode does
  // not carry over from the macro before.
  headless.console.play_macro("L2N37");
  EXPECT_NEAR(headless.console.timer_seconds(), 1001, 1e-9);
}

TEST(VirtualClock, BeepIsReportedAndSoundsAlongside) {
  rt::HeadlessConsole headless(10);
  headless.console.beep();
  // A bell character in printed text must give the same event as a direct beep().
  headless.console.print_text(std::string(1, '\a'), false);
  EXPECT_EQ(headless.event_log(), "beep\nbeep\n");
  EXPECT_DOUBLE_EQ(headless.console.timer_seconds(), 10);
}

}  // namespace
