// The five instruction pages: their texts, rows and the drawing that goes with them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "lesson_rig.h"

namespace {

using joiner_test::padded_line;

// Plays the opening of a lesson once for each test, from the first question through the five
// instruction pages to the name questions, and then looks back at what was on the screen. SetUp
// queues all keys and names some of them with marks before play() runs. The rig copies the screen
// and notes the virtual time as each key is taken, so a mark gives the page the pupil saw when
// pressing that key. The tests then compare the texts, the pauses and the drawn lines of those
// copies.
struct PageLine {
  int page;
  int row;
  int column;
  const char* text;
};

// The table is complete for rows 10 to 22: a row with no entry must be blank. Several entries may
// share a row, as the verbs on page 3 do in columns 4, 17 and 31.
constexpr PageLine kPageLines[] = {
    {1, 12, 5, "A linking verb links or joins a"},
    {1, 13, 5, "noun, a pronoun, or an adjective"},
    {1, 14, 5, "to the subject."},
    {1, 17, 5, "The word that completes the"},
    {1, 18, 5, "subject in this way is called"},
    {1, 19, 5, "the predicate complement."},
    {2, 12, 5, "The predicate complement can be"},
    {2, 13, 5, "a predicate noun or a predicate"},
    {2, 14, 5, "adjective."},
    {2, 17, 5, "The forms of the verb `be' are"},
    {2, 18, 5, "the most common linking verbs."},
    {3, 11, 5, "These verbs may also be used as"},
    {3, 12, 5, "linking verbs:"},
    {3, 15, 4, "appear"},
    {3, 15, 17, "become"},
    {3, 15, 31, "sound"},
    {3, 17, 4, "feel"},
    {3, 17, 17, "grow"},
    {3, 17, 31, "look"},
    {3, 19, 4, "remain"},
    {3, 19, 17, "seem"},
    {3, 19, 31, "smell"},
    {3, 21, 4, "continue"},
    {3, 21, 31, "taste"},
    {4, 11, 5, "I will show you sentences which"},
    {4, 12, 5, "have linking verbs and predicate"},
    {4, 13, 5, "complements."},
    {4, 15, 5, "First, type in the linking verb"},
    {4, 16, 5, "and I will show you where to put"},
    {4, 17, 5, "it on the diagram form."},
    {4, 19, 5, "(You must type in your answers"},
    {4, 20, 5, "exactly as they appear in the"},
    {4, 21, 5, "sentence.)"},
    {5, 12, 5, "Next, find the subject and the"},
    {5, 13, 5, "predicate complement in the"},
    {5, 14, 5, "sentence and I will put them on"},
    {5, 15, 5, "the diagram form."},
    {5, 18, 5, "You may have up to three practice"},
    {5, 19, 5, "sentences before I keep your"},
    {5, 20, 5, "score."},
};

class InstructionPages : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.drill.start_up();
    rig.type("y\r");
    for (int page = 1; page <= 5; ++page) {
      // The mark has to come before its key, because it stores the number of keys queued so far,
      // which is the index of the next one. After the two keys above, page 1 is index 2, page 5 is
      // index 6 and the names mark below is 7.
      rig.mark("page " + std::to_string(page));
      rig.type(" ");
    }
    rig.mark("names");
    rig.type("Ann\r");
    exit = rig.play();  // the keys run out at the last-name question
  }

  joiner_test::LessonRig rig{43200};
  // Starts out holding a value, so the check for an empty result passes only if play() really ran
  // and returned nothing.
  std::optional<rt::ProgramExit> exit{rt::ProgramExit{rt::ProgramExit::Kind::Quit, {}}};
};

TEST_F(InstructionPages, TextsStandOnTheirRows) {
  ASSERT_FALSE(exit) << "the keys run out at the last-name question";
  for (int page = 1; page <= 5; ++page) {
    const auto rows = rig.rows_at("page " + std::to_string(page));
    SCOPED_TRACE("page " + std::to_string(page));
    EXPECT_EQ(joiner_test::text_at(rows, 8, 9, 23), "I N S T R U C T I O N S");
    // Row 9 holds the foot of the title frame; the pages use rows 10 to 21 only.
    for (int row = 10; row <= 22; ++row) {
      // A full blank row of 40 columns, so that entries can be laid over it at their places in any
      // order.
      std::string expected(40, ' ');
      for (const PageLine& line : kPageLines) {
        if (line.page == page && line.row == row) {
          // The replaced stretch is as long as the text, so the row keeps its width and later
          // entries keep their columns: "become" in column 17 takes offsets 16 to 21.
          expected.replace(line.column - 1, std::string(line.text).size(), line.text);
        }
      }
      // On a blank row the search returns npos, and npos + 1 wraps to 0, so the whole row is
      // erased and the expected text is empty.
      expected.erase(expected.find_last_not_of(' ') + 1);
      EXPECT_EQ(joiner_test::trimmed_row(rows, row), expected) << "row " << row;
    }
  }
  // Back at the opening, the screen is blank from row 6 down before the name question.
  const auto names = rig.rows_at("names");
  EXPECT_EQ(joiner_test::trimmed_row(names, 8), "");
  EXPECT_EQ(joiner_test::trimmed_row(names, 10), " What is your first name?");
}

// Two-second pauses follow the paragraphs of pages 1, 2, 4 and 5; page 3 has none.
TEST_F(InstructionPages, PagesPauseAfterEachParagraphButThird) {
  // Each difference runs from the key that leaves one page to the key that leaves the next, so it
  // measures the later page. The first entry is page 2, and page 1 itself is not timed.
  const double page_seconds[] = {
      rig.time_at("page 2") - rig.time_at("page 1"), rig.time_at("page 3") - rig.time_at("page 2"),
      rig.time_at("page 4") - rig.time_at("page 3"), rig.time_at("page 5") - rig.time_at("page 4")};
  // Two seconds for each paragraph: page 2 has two, page 4 has three and page 5 has two, while
  // page 3 goes by without a pause.
  const double expected[] = {4, 0, 6, 4};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(page_seconds[i], expected[i], 0.1) << "page " << i + 2;
}

TEST_F(InstructionPages, TitleFrameAndMagentaRule) {
  const auto page1 = rig.screen_at("page 1");
  // Two points on each of the three outlines, cyan, magenta and white, and one just outside the
  // white side. Only the first entry spells out std::tuple; the braced ones after it take their
  // type from it.
  for (auto [x, y, colour] : {std::tuple{59, 46, 1},
                              {257, 69, 1},
                              {58, 57, 2},
                              {258, 47, 2},
                              {57, 48, 3},
                              {259, 67, 3},
                              {56, 57, 0}}) {
    EXPECT_EQ(joiner_test::pixel_of(page1, x, y), colour) << x << "," << y;
  }
  const auto page3 = rig.screen_at("page 3");
  // The rule covers x 20 to 280 on y 98 and 99. It is probed at both ends and in the middle, then
  // one pixel beyond each of its four edges.
  for (auto [x, y, colour] : {std::tuple{20, 98, 2},
                              {280, 99, 2},
                              {150, 98, 2},
                              {19, 98, 0},
                              {281, 99, 0},
                              {150, 97, 0},
                              {150, 100, 0}}) {
    EXPECT_EQ(joiner_test::pixel_of(page3, x, y), colour) << x << "," << y;
  }
  EXPECT_EQ(joiner_test::pixel_of(rig.screen_at("page 4"), 150, 98), 0) << "the rule goes";
}

}  // namespace
