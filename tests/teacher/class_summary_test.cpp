// The class's results summed up for the report: each day's average rounded as a teacher
// would, a pupil's latest lesson by its date, names the same whatever their case.
#include "teacher/class_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills in a lesson with the same drill, bank and last name each time, so that pupils differ by
// first name alone unless a test changes more. The fields not set here keep the defaults of
// LessonLine.
teacher::LessonLine lesson(std::string date, std::string first, int percent) {
  teacher::LessonLine line;
  line.date = std::move(date);
  line.drill = "tense";
  line.bank = "built-in";
  line.first_name = std::move(first);
  line.last_name = "Lee";
  line.percent = percent;
  return line;
}

// Each percentage becomes one lesson, all on the same day.
struct DayRow {
  const char* what;
  std::vector<int> percents;
  int average;
};

// 60 and 75 average 67.5 and must give 68, and 200 over 3 is 66.7 and must give 67. Whole-number
// division that drops the remainder would give 67 and 66, so these two rows catch it.
TEST(ClassSummary, ADaysAverageIsRoundedToTheNearest) {
  const std::vector<DayRow> rows = {
      {"one lesson", {50}, 50},
      {"a half rounds up", {60, 75}, 68},
      {"a third rounds down", {100, 0, 0}, 33},
      {"two thirds round up", {100, 100, 0}, 67},
      {"all wrong", {0, 0}, 0},
  };
  for (const DayRow& row : rows) {
    teacher::ClassResults results;
    for (int percent : row.percents) {
      results.lessons.push_back(lesson("2026-03-14T09:00:00+01:00", "Ann", percent));
    }
    const teacher::ClassSummary summary = teacher::summarise_class(results);
    ASSERT_EQ(summary.days.size(), 1u) << row.what;
    EXPECT_EQ(summary.days[0].average_percent, row.average) << row.what;
    // The cast keeps the comparison between two ints, as size() is unsigned.
    EXPECT_EQ(summary.days[0].lessons, static_cast<int>(row.percents.size())) << row.what;
  }
}

// The four spellings of Ann make one pupil. In the order of the file the last lesson would be a
// 90, but by date it is the 70 of the 12th, while the best stays 90.
TEST(ClassSummary, APupilsLatestLessonIsTheLastByDate) {
  teacher::ClassResults results;
  // Files put together out of order: the 12th's line comes before the 11th's.
  results.lessons = {lesson("2026-03-10T09:00:00+01:00", "ann", 30),
                     lesson("2026-03-12T09:00:00+01:00", "Ann", 70),
                     lesson("2026-03-11T09:00:00+01:00", "ANN", 90),
                     lesson("2026-03-11T10:00:00+01:00", "aNN", 90)};
  const teacher::ClassSummary summary = teacher::summarise_class(results);
  ASSERT_EQ(summary.pupils.size(), 1u);
  EXPECT_EQ(summary.pupils[0].first_name, "Ann");  // as typed in the latest lesson
  EXPECT_EQ(summary.pupils[0].lessons, 4);
  EXPECT_EQ(summary.pupils[0].latest_percent, 70);
  EXPECT_EQ(summary.pupils[0].best_percent, 90);
  // Sorted by date and time, not as read: 30 on the 10th, 90 at nine and at ten on the 11th, then
  // 70. The two lessons of the 11th share a day, which leaves three days.
  EXPECT_EQ(summary.pupils[0].percents, (std::vector<int>{30, 90, 90, 70}));
  ASSERT_EQ(summary.days.size(), 3u);
  EXPECT_EQ(summary.days[0].day, "2026-03-10");
  EXPECT_EQ(summary.days[2].day, "2026-03-12");
}

// The pupils as a teacher reads a class list: accents and case do not move a name to the
// end, the last name first.
TEST(ClassSummary, PupilsAreInTheOrderOfAClassList) {
  struct Name {
    std::string last;
    std::string first;
  };
  // Sorting by bytes would put "eckhart" and the accented names after "Zeller". Émond is given
  // before Emond, so keeping the order of the input does not pass either.
  const std::vector<Name> given = {{"Zeller", "Ann"}, {"Émond", "Zoe"}, {"eckhart", "Bo"},
                                   {"Lee", "Zac"},    {"Lée", "Ann"},   {"Øst", "Ida"},
                                   {"Emond", "Zoe"},  {"Lee", "Émile"}};
  // Accents count only when the names are otherwise equal. Lee and Lée compare as the same last
  // name, so the first names decide: Ann, Émile, Zac. Emond Zoe and Émond Zoe differ by the accent
  // alone, so the plain one comes first, and they remain two pupils.
  const std::vector<std::string> expected = {"eckhart Bo", "Emond Zoe", "Émond Zoe", "Lée Ann",
                                             "Lee Émile",  "Lee Zac",   "Øst Ida",   "Zeller Ann"};
  teacher::ClassResults results;
  for (const Name& name : given) {
    teacher::LessonLine line = lesson("2026-03-14T09:00:00+01:00", name.first, 50);
    // lesson() gives everyone the last name Lee, so it is replaced here.
    line.last_name = name.last;
    results.lessons.push_back(line);
  }
  std::vector<std::string> order;
  for (const teacher::PupilSummary& pupil : teacher::summarise_class(results).pupils) {
    order.push_back(pupil.last_name + " " + pupil.first_name);
  }
  EXPECT_EQ(order, expected);
}

// Sentence 3 is missed once by Ann and twice by Bo within one lesson, and each wrong answer
// counts, which makes 3.
TEST(ClassSummary, SentencesMissedMostComeFirstWithTheirWrongAnswers) {
  teacher::ClassResults results;
  teacher::LessonLine first = lesson("2026-03-10T09:00:00+01:00", "Ann", 50);
  first.wrong_answers = {{"rains", "will rain", 3}, {"past", "future", 7}};
  teacher::LessonLine second = lesson("2026-03-11T09:00:00+01:00", "Bo", 60);
  second.wrong_answers = {{"rained", "will rain", 3}, {"rains", "will rain", 3}};
  // A copy of Bo's lesson, so its bank and wrong answers are both replaced. Otherwise sentence 3
  // would be counted again.
  teacher::LessonLine other_bank = second;
  other_bank.bank = "Seaside";  // the same number in another bank is another sentence
  other_bank.wrong_answers = {{"x", "y", 7}};
  results.lessons = {first, second, other_bank};
  const teacher::ClassSummary summary = teacher::summarise_class(results);
  ASSERT_EQ(summary.missed.size(), 3u);
  EXPECT_EQ(summary.missed[0].sentence, 3);
  EXPECT_EQ(summary.missed[0].times, 3);
  // The right answer came with all three mistakes and is listed once.
  EXPECT_EQ(summary.missed[0].right_answers, (std::vector<std::string>{"will rain"}));
  using Given = std::vector<std::pair<std::string, int>>;
  // Wrong answers given alike are counted together, the most frequent first.
  EXPECT_EQ(summary.missed[0].wrong_given, (Given{{"rains", 2}, {"rained", 1}}));
  EXPECT_EQ(summary.missed[1].times, 1);
  EXPECT_EQ(summary.missed[2].times, 1);
  // Both sentences numbered 7 were missed once. The test asks only that their banks differ, and
  // leaves open which of the two comes first.
  EXPECT_NE(summary.missed[1].bank, summary.missed[2].bank);
}

}  // namespace
