// Escape at every prompt of both drills leaves for the menu at once, whatever stands in
// the answer field; the whole lesson these runs are cut from reaches the menu itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bad_inputs/drill_player.h"

namespace bad_inputs {
namespace {

class EveryPrompt : public testing::TestWithParam<Drill> {};

// Between them, the two lessons reach every kind of prompt: the instruction pages, both
// answers to another example, and the banner after the third practice sentence.
const Lesson kShortLesson{};
const Lesson kLongLesson{"Ann", true, 3};

TEST_P(EveryPrompt, TheWholeLessonTakesOneEntryAPromptAndEndsInTheMenu) {
  for (const Lesson& keys : {kShortLesson, kLongLesson}) {
    Play lesson{GetParam()};
    lesson.prompts = whole_lesson(GetParam(), keys);
    const Outcome outcome = play(lesson);
    SCOPED_TRACE(keys.instructions ? "long lesson" : "short lesson");
    EXPECT_TRUE(outcome.left_to_menu()) << outcome.screen;
    EXPECT_FALSE(outcome.hung);
    EXPECT_EQ(outcome.prompts, lesson.prompts.size());
    EXPECT_EQ(outcome.keys_left, 0u);
    EXPECT_EQ(outcome.stderr_text, "");
    const std::string count = GetParam() == Drill::Tense ? "20 answers," : "30 problems,";
    EXPECT_NE(outcome.screen.find(count), std::string::npos) << outcome.screen;
    EXPECT_NE(outcome.screen.find("Do you want to play again? n"), std::string::npos)
        << outcome.screen;
  }
}

TEST_P(EveryPrompt, EscapeLeavesForTheMenuAtOnce) {
  for (const Lesson& keys : {kShortLesson, kLongLesson}) {
    const std::vector<std::string> lesson = whole_lesson(GetParam(), keys);
    // Escape alone, and after a key that the field may have taken.
    for (const std::string escape : {"\x1b", "y\x1b"}) {
      for (std::size_t k = 0; k < lesson.size(); ++k) {
        Play run{GetParam()};
        run.prompts.assign(lesson.begin(), lesson.begin() + static_cast<std::ptrdiff_t>(k));
        run.prompts.push_back(escape + "zzz");  // keys after Escape are never read
        const Outcome outcome = play(run);
        SCOPED_TRACE(std::string(drill_name(GetParam())) + ", prompt " + std::to_string(k + 1) +
                     (escape.size() > 1 ? " after y" : "") + ", screen:\n" + outcome.screen);
        EXPECT_TRUE(outcome.left_to_menu());
        EXPECT_EQ(outcome.prompts, k + 1);
        EXPECT_EQ(outcome.keys_left, 3u);
        EXPECT_EQ(outcome.stderr_text, "");
        EXPECT_NE(outcome.events.find("run menu\n"), std::string::npos);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothDrills, EveryPrompt, testing::Values(Drill::Tense, Drill::Joiner),
                         [](const testing::TestParamInfo<Drill>& param) {
                           return std::string(drill_name(param.param));
                         });

}  // namespace
}  // namespace bad_inputs
