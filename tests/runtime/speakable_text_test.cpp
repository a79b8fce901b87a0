// A text of the screen as it is read aloud.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/read_aloud.h"

namespace {

// Feeds each screen text to rt::speakable_text and compares the result with the words to be said.
// A row carries a label for the failure trace, the raw text and the expected speech, and no row
// depends on another.
struct SpeakableRow {
  std::string what;
  std::string screen_text;
  std::string said;
};

TEST(SpeakableText, AsTheScreenMeansIt) {
  // In a banner one blank parts letters and a wider gap parts words, so "Y O U R   S C O R E"
  // becomes two words with one capital for the whole.
  const std::vector<SpeakableRow> rows = {
      {"a plain sentence", "The owl was wise.", "The owl was wise."},
      {"blanks around and between", "  Do you want to play again?  ", "Do you want to play again?"},
      {"wide gaps made one", "You got 7 right, Ann.  That's 35%.",
       "You got 7 right, Ann. That's 35%."},
      {"a spaced-out banner as its word", "I N S T R U C T I O N S", "Instructions"},
      {"a spaced-out banner of two words", "Y O U R   S C O R E", "Your score"},
      {"praise is not a banner", "Yes!  Yes!  Yes!", "Yes! Yes! Yes!"},
      {"single letters among words stay", "I am a pupil", "I am a pupil"},
      {"a bell and a step left dropped", "\aWORD TOO LONG\x1d", "WORD TOO LONG"},
      {"a key in angle brackets said by its name", "press <ENTER>.", "press ENTER."},
      {"a backquote said as a quote", "`Will' indicates", "'Will' indicates"},
      {"one-byte letters as UTF-8", "Zo\xEB has collected", "Zo\xC3\xAB has collected"},
      {"a number's sign blank", " 4. present perfect", "4. present perfect"},
      {"nothing", "   ", ""},
  };
  for (const SpeakableRow& row : rows) {
    // EXPECT_EQ lets the loop go on after a mismatch, so the trace has to name the row.
    SCOPED_TRACE(row.what);
    EXPECT_EQ(rt::speakable_text(row.screen_text), row.said);
  }
}

}  // namespace
