// Start-up: the random order of the sentence bank, the tables the drill reads, and the
// title picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <vector>

#include "runtime/headless/headless_backend.h"
#include "tense_pupil.h"

namespace tense_test {
namespace {

// Runs start-up alone on a headless console whose clock is set by the test, then looks at what it
// leaves behind. Two tests compare sentence orders taken through a helper, which copies the order
// out because the drill holding it ends with the call. The last test keeps its own drill and
// console, so that it can also read the tables, the score, the event log and the screen.
std::vector<int> order_after_start_up(double clock) {
  std::ostringstream events;
  rt::HeadlessBackend backend(events, clock);
  rt::Console console(backend, backend, backend.events(), data_dir());
  tense::TenseDrill drill(console);
  drill.start_up();
  return {drill.sentence_order().begin(), drill.sentence_order().end()};
}

TEST(TenseStartUp, TheOrderIsAPermutationOfTheRecordsForAnyClock) {
  // Record numbers start at 1, so a sorted order must equal 1, 2, 3 and so on up to the bank's
  // size. A missing, repeated or out-of-range record breaks the equality.
  std::vector<int> all_records(tense::kSentenceBank.size());
  std::iota(all_records.begin(), all_records.end(), 1);
  for (double clock : {0.0, 0.5, 36000.0, 45296.75, 86399.99}) {
    SCOPED_TRACE(clock);
    std::vector<int> order = order_after_start_up(clock);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, all_records);
  }
}

TEST(TenseStartUp, TheSameClockGivesTheSameOrderAndAnotherClockAnother) {
  EXPECT_EQ(order_after_start_up(36000.0), order_after_start_up(36000.0));
  // One second's difference must already change the order.
  EXPECT_NE(order_after_start_up(36000.0), order_after_start_up(36001.0));
  EXPECT_NE(order_after_start_up(36000.0), order_after_start_up(50000.0));
}

TEST(TenseStartUp, FillsTheTablesAndShowsTheTitlePicture) {
  std::ostringstream events;
  rt::HeadlessBackend backend(events, 36000.0);
  rt::Console console(backend, backend, backend.events(), data_dir());
  tense::TenseDrill drill(console);
  drill.start_up();

  using tense::Tense;
  // Records count from 1, so record 24 below is the last one.
  EXPECT_EQ(drill.bank().size(), 24u);
  EXPECT_EQ(drill.record(6).verb, "have eaten");
  EXPECT_EQ(drill.record(24).sentence, "The Smiths have lived here for years.");
  EXPECT_EQ(tense::tense_heading(Tense::PresentPerfect), " present perfect tense");
  EXPECT_EQ(tense::tense_heading(Tense::Present), " present tense");
  EXPECT_EQ(tense::tense_name(Tense::FuturePerfect), " future perfect");
  EXPECT_EQ(tense::worked_example(Tense::FuturePerfect).column, 3);
  EXPECT_EQ(tense::worked_example(Tense::FuturePerfect).sentence,
            "I shall have done my work before.");
  EXPECT_EQ(drill.score().right + drill.score().answers, 0);
  EXPECT_EQ(drill.score().mode, shell::ScoreMode::Practising);

  EXPECT_NE(events.str().find("picture tense.pic loaded"), std::string::npos) << events.str();
  // The log only tells that the picture was loaded; a pixel other than 0 shows that something was
  // drawn.
  EXPECT_NE(console.screen().pixel(100, 5), 0);  // the title's lettering
  EXPECT_TRUE(console.cursor_shown());
}

}  // namespace
}  // namespace tense_test
