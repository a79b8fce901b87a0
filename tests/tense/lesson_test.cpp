// Whole lessons played by a simulated pupil: the order of the sentences, each screen of
// the verb and tense steps, the counting, the score report and playing again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "shell/default_key_set.h"
#include "teacher/bank_file.h"
#include "tense/bank_check.h"
#include "tense_pupil.h"

namespace tense_test {
namespace {

constexpr double kTenOClock = 36000.0;

const std::vector<std::string> kPraise = {"Great!",           "Fantastic!",
                                          "Super!",           "You're really going now!",
                                          "Yes!  Yes!  Yes!", "That's great!"};

bool is_praise_on_row_19(const Snapshot& screen) {
  const std::string text = rtrim(screen.rows[18]);
  for (const std::string& praise : kPraise) {
    const int column = 21 - static_cast<int>(praise.size()) / 2;
    if (text == std::string(column - 1, ' ') + praise) return true;
  }
  return false;
}

// The text centred on a row by the drill, from the column it starts at.
std::string centred(const std::string& text) {
  return std::string(20 - text.size() / 2, ' ') + text;
}

// Positions of the sentence order the pupil should see: the practice ones, then ten
// scored ones from position 3 (one or two practised) or 4 (three practised).
std::vector<int> expected_positions(int practice) {
  std::vector<int> positions;
  for (int p = 1; p <= practice; ++p) positions.push_back(p);
  const int first_scored = practice == 3 ? 4 : 3;
  for (int p = first_scored; p < first_scored + 10; ++p) positions.push_back(p);
  return positions;
}

void expect_score_report(const LessonLog& lesson, int right) {
  const auto reports = lesson.of("play again");
  ASSERT_EQ(reports.size(), 1u);
  const ScreenRows& rows = reports[0]->rows;
  EXPECT_EQ(row_from(rows, 7, 1), std::string(11, ' ') + "Y O U R   S C O R E");
  EXPECT_EQ(row_from(rows, 10, 1),
            " You got " + std::to_string(right) + " right out of 20 answers,");
  EXPECT_EQ(row_from(rows, 11, 1), " Ann.  That's " + std::to_string(right * 5) + "%.");
  EXPECT_EQ(rows[13].substr(0, 28), " Do you want to play again? ");
  // The title picture is back around the report: its header and the time line.
  EXPECT_NE(reports[0]->pixel(100, 5), 0);
  EXPECT_NE(reports[0]->pixel(100, 179), 0);
}

// The screens of each sentence: the verb prompt under the framed sentence and its bar,
// the correction or praise, the tense menu, and the choice line with praise or explanation.
void expect_sentence_screens(const LessonLog& lesson, const tense::TenseDrill& bank_source) {
  const auto verb_prompts = lesson.of("verb");
  const auto after_verb = lesson.after("verb");
  const auto tense_prompts = lesson.of("tense");
  const auto after_tense = lesson.after("tense");
  ASSERT_EQ(verb_prompts.size(), lesson.records_shown.size());
  ASSERT_EQ(tense_prompts.size(), lesson.records_shown.size());
  for (std::size_t i = 0; i < lesson.records_shown.size(); ++i) {
    const tense::SentenceRecord& record = bank_source.record(lesson.records_shown[i]);
    const std::string verb(record.verb);
    SCOPED_TRACE("sentence " + std::to_string(i + 1) + ": " + std::string(record.sentence));
    const Snapshot& prompt = *verb_prompts[i];
    const int last_row = rtrim(prompt.rows[8]).empty() ? 7 : 9;
    EXPECT_EQ(prompt.rows[last_row + 5].substr(0, 14), "The verb is:  ");
    EXPECT_EQ(prompt.pixel(1, 8 * last_row + 24), 1);  // the bar, text row last_row + 4
    EXPECT_EQ(prompt.pixel(315, 8 * last_row + 31), 1);
    EXPECT_EQ(prompt.pixel(100, 41), 2);  // the sentence frame
    const bool practising = i < lesson.records_shown.size() - 10;
    EXPECT_EQ(rtrim(prompt.rows[23]) == std::string(12, ' ') + "PRACTICE ITEM", practising);

    const Snapshot& verb_result = *after_verb[i];
    const std::string correction = "The verb is " + verb + ".";
    const std::string correction_row = rtrim(verb_result.rows[last_row + 8]);
    if (correction_row.empty()) {
      EXPECT_TRUE(is_praise_on_row_19(verb_result)) << verb_result.rows[18];
    } else {
      EXPECT_EQ(correction_row, centred(correction));
      // The box's left edges stand two and three pixels left of the verb.
      const int verb_x = 8 * (static_cast<int>(20 - correction.size() / 2) + 12);
      const int box_y = 8 * (last_row + 9) - 4;
      EXPECT_EQ(verb_result.pixel(verb_x - 2, box_y), 2);
      EXPECT_EQ(verb_result.pixel(verb_x - 3, box_y), 2);
    }

    const Snapshot& menu = *tense_prompts[i];
    EXPECT_EQ(row_from(menu.rows, 12, 1), verb + " is in the --");
    EXPECT_EQ(row_from(menu.rows, 14, 1), std::string(12, ' ') + " 1. present");
    EXPECT_EQ(row_from(menu.rows, 19, 1), std::string(12, ' ') + " 6. future perfect");

    const Snapshot& tense_result = *after_tense[i];
    const std::string choice_line = rtrim(tense_result.rows[13]);
    const bool right_choice = choice_line.find(std::to_string(tense::number_of(record.tense)) +
                                               ".  ") != std::string::npos;
    EXPECT_NE(choice_line.find(" tense"), std::string::npos) << choice_line;
    if (right_choice) {
      EXPECT_TRUE(is_praise_on_row_19(tense_result));
    } else {
      EXPECT_NE(tense_result.rows[15].find('`'), std::string::npos) << tense_result.rows[15];
    }
  }
}

struct LessonCase {
  const char* name;
  Plan plan;
  int expected_right;  // checked against the pupil's own count too
};

TEST(TenseLesson, WholeLessonsCountAndReportWhateverThePupilPractises) {
  const std::vector<LessonCase> cases = {
      {"one practice, mixed answers", {false, 1, "rw", "rrw", "n"}, 12},
      {"two practice, all right", {false, 2, "r", "r", "n"}, 20},
      {"three practice, right only while practising",
       {false, 3, "rrrwwwwwwwwwww", "rrrwwwwwwwwwww", "N"},
       0},
  };
  for (const LessonCase& c : cases) {
    SCOPED_TRACE(c.name);
    PupilRig rig(kTenOClock, {c.plan});
    const rt::ProgramExit exit = rig.play();
    EXPECT_EQ(exit.kind, rt::ProgramExit::Kind::RunProgram);
    EXPECT_EQ(exit.program, "menu");
    EXPECT_FALSE(rig.unwound) << "the lesson's normal end unwound the drill";
    ASSERT_EQ(rig.pupil.lessons.size(), 1u);
    const LessonLog& lesson = rig.pupil.lessons[0];

    std::vector<int> expected_records;
    for (int position : expected_positions(c.plan.practice)) {
      expected_records.push_back(lesson.sentence_order[position - 1]);
    }
    EXPECT_EQ(lesson.records_shown, expected_records);
    EXPECT_EQ(lesson.of("another example").size(),
              static_cast<std::size_t>(std::min(c.plan.practice, 2)));

    EXPECT_EQ(lesson.answer_count, 20);
    EXPECT_EQ(lesson.expected_right, c.expected_right);
    EXPECT_EQ(lesson.right_count, c.expected_right);
    expect_score_report(lesson, c.expected_right);

    tense::TenseDrill tables(rig.console);
    tables.start_up();
    expect_sentence_screens(lesson, tables);
  }
}

// A teacher's bank whose verbs are as long as the bank check lets them be: each is typed
// whole into the verb's field and marked right.
TEST(TenseLesson, TheLongestVerbABankMayHoldIsTypedWholeAndMarkedRight) {
  const std::string verb = "will have " + std::string(tense::kVerbMostCharacters - 10, 'v');
  std::string text = "title: Longest verbs\n";
  for (std::size_t k = 0; k < teacher::kBankFewestSentences; ++k) {
    text += "They " + verb + " it. | " + verb + " | future perfect\n";
  }
  const tense::CheckedBank bank = tense::check_bank(teacher::read_bank_text(text));
  ASSERT_TRUE(bank.faults.empty()) << teacher::describe_bank_faults("longest", bank.faults);

  PupilRig rig(kTenOClock, {{false, 1, "r", "r", "n"}}, bank.records);
  rig.play();
  ASSERT_EQ(rig.pupil.lessons.size(), 1u);
  const LessonLog& lesson = rig.pupil.lessons[0];
  for (const Snapshot* screen : lesson.of("tense")) {
    EXPECT_EQ(row_from(screen->rows, 12, 1), verb + " is in the --");
  }
  EXPECT_EQ(lesson.right_count, 20);
  expect_score_report(lesson, 20);
}

// A teacher's bank whose verbs stand in the sentence with capitals ("Will you run?"): the
// verb is given and typed in lower case, and marked right.
TEST(TenseLesson, AVerbWithACapitalInTheSentenceIsTypedInLowerCaseAndMarkedRight) {
  const std::string sentences[] = {
      "Will you run? | will run | future",
      "Has Bob eaten? | has eaten | present perfect",
      "\xC3\x89TAIT-il l\xC3\xA0 ? | \xC3\xA9tait-il | past",
  };
  std::string text = "title: Capitals\n";
  for (std::size_t k = 0; k < teacher::kBankFewestSentences; ++k) {
    text += sentences[k % std::size(sentences)] + "\n";
  }
  const tense::CheckedBank bank = tense::check_bank(teacher::read_bank_text(text));
  ASSERT_TRUE(bank.faults.empty()) << teacher::describe_bank_faults("capitals", bank.faults);

  PupilRig rig(kTenOClock, {{false, 1, "r", "r", "n"}}, bank.records);
  rig.play();
  ASSERT_EQ(rig.pupil.lessons.size(), 1u);
  const LessonLog& lesson = rig.pupil.lessons[0];
  EXPECT_EQ(lesson.right_count, 20);
  expect_score_report(lesson, 20);
}

TEST(TenseLesson, PlayingAgainStartsAFreshLessonWithANewOrder) {
  PupilRig rig(kTenOClock, {{false, 1, "r", "r", "y"}, {false, 2, "w", "w", "n"}});
  const rt::ProgramExit exit = rig.play();
  EXPECT_EQ(exit.kind, rt::ProgramExit::Kind::RunProgram);
  EXPECT_EQ(exit.program, "menu");
  ASSERT_EQ(rig.pupil.lessons.size(), 2u);
  const LessonLog& first = rig.pupil.lessons[0];
  const LessonLog& second = rig.pupil.lessons[1];

  EXPECT_EQ(first.right_count, 20);
  expect_score_report(first, 20);
  EXPECT_EQ(second.counts_at_opening, 0);
  EXPECT_EQ(second.answer_count, 20);
  EXPECT_EQ(second.right_count, 0);
  expect_score_report(second, 0);
  // The clock moved on during the first lesson, so the second is shuffled anew.
  EXPECT_NE(second.sentence_order, first.sentence_order);
  EXPECT_EQ(second.records_shown.front(), second.sentence_order[0]);
  const std::set<int> distinct(second.records_shown.begin(), second.records_shown.end());
  EXPECT_EQ(distinct.size(), second.records_shown.size()) << "a sentence was shown twice";
}

TEST(TenseLesson, EscapeAtTheTenseChoiceLeavesForTheMenu) {
  std::ostringstream events;
  rt::HeadlessBackend backend(events, kTenOClock);
  rt::Console console(backend, backend, backend.events(), data_dir());
  tense::TenseDrill drill(console);
  drill.start_up();
  backend.push_keys("n\rAnn\rLee\r" + std::string(drill.record(drill.sentence_order_at(1)).verb) +
                    "\r \x1b");
  try {
    drill.exercise();
    FAIL() << "the exercise returned";
  } catch (const rt::ProgramExit& exit) {
    EXPECT_EQ(exit.kind, rt::ProgramExit::Kind::RunProgram);
    EXPECT_EQ(exit.program, "menu");
  }
  EXPECT_EQ(rtrim(rt::screen_text(console.screen())[20]), "Your choice (1-6)?");
}

}  // namespace
}  // namespace tense_test
