// The `say` event: what would be read aloud, quoted so that one event stays one line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/headless/event_log.h"

namespace {

// Writes one text at a time to an EventLog on a string stream and compares the whole stream with
// the expected line, so a missing quote, escape or line end shows.
struct SayRow {
  std::string what;
  std::string text;
  std::string event;
};

TEST(SayEvent, QuotesTheTextOnOneLine) {
  // The expectations are escaped once more for C++: the bell must arrive as the four characters
  // \x07, not as the byte itself.
  const std::vector<SayRow> rows = {
      {"plain", "The verb is:", "say \"The verb is:\"\n"},
      {"a quote", "He said \"no\".", "say \"He said \\\"no\\\".\"\n"},
      {"a backslash", "a\\b", "say \"a\\\\b\"\n"},
      {"a line end, a tab and a bell", "one\ntwo\tthree\a", "say \"one\\ntwo\\tthree\\x07\"\n"},
      {"a plain word quoted all the same", "Instructions", "say \"Instructions\"\n"},
      {"UTF-8 as it is", "Zo\xC3\xAB", "say \"Zo\xC3\xAB\"\n"},
      {"nothing", "", "say \"\"\n"},
  };
  for (const SayRow& row : rows) {
    SCOPED_TRACE(row.what);
    std::ostringstream out;
    rt::EventLog log(out, "drill");
    log.say(row.text);
    EXPECT_EQ(out.str(), row.event);
  }
}

}  // namespace
