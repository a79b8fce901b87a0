// The results file read back for the class report: CSV as spreadsheets write it, each
// lesson's line, and the lines that cannot be read by their numbers.
#include "teacher/class_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "teacher/csv_records.h"
#include "teacher/results_file.h"

namespace {

// The text is read whole, and expected holds the records that come out of it in order: the line
// each one starts on, counted from 1, its fields, and its fault. An empty fault means that the
// record could be read.
struct CsvRow {
  const char* what;
  std::string text;
  std::vector<teacher::CsvRecord> expected;
};

TEST(CsvRecords, ReadAsSpreadsheetsWriteThem) {
  const std::vector<CsvRow> rows = {
      {"CR LF and LF alone, no last line end",
       "a,b\r\nc\nd,,e",
       {{1, {"a", "b"}, ""}, {2, {"c"}, ""}, {3, {"d", "", "e"}, ""}}},
      {"a quoted comma and a doubled quote",
       "\"x, y\",\"say \"\"hi\"\"\"\n",
       {{1, {"x, y", "say \"hi\""}, ""}}},
      {"a line break inside quotes counts its line",
       "\"two\r\nlines\",z\r\nnext\r\n",
       {{1, {"two\r\nlines", "z"}, ""}, {3, {"next"}, ""}}},
      {"blank lines are skipped, and counted",
       "a\r\n\r\n\nb\r\n",
       {{1, {"a"}, ""}, {4, {"b"}, ""}}},
      {"a quote never closed costs its line only",
       "ok\n\"open,x\nafter,y\n",
       {{1, {"ok"}, ""},
        {2, {"\"open,x"}, "a quote is opened and never closed"},
        {3, {"after", "y"}, ""}}},
      {"a line of commas keeps no field",
       std::string(100, ',') + "\nnext\n",
       {{1, {}, "more than 64 fields"}, {2, {"next"}, ""}}},
  };
  for (const CsvRow& row : rows) {
    const std::vector<teacher::CsvRecord> got = teacher::read_csv_records(row.text);
    // A wrong number of records ends the test here, since the loop below uses one index for both
    // lists and could run past the end of the shorter one.
    ASSERT_EQ(got.size(), row.expected.size()) << row.what;
    for (std::size_t at = 0; at < got.size(); ++at) {
      EXPECT_EQ(got[at].line, row.expected[at].line) << row.what << ", record " << at;
      EXPECT_EQ(got[at].fields, row.expected[at].fields) << row.what << ", record " << at;
      EXPECT_EQ(got[at].fault, row.expected[at].fault) << row.what << ", record " << at;
    }
  }
}

// The expected answers are given as typed, expected, sentence, though the text puts the sentence
// number first. A sentence of 0 stands for an answer written without a number.
struct WrongRow {
  const char* field;
  std::vector<teacher::WrongAnswer> expected;
};

// A semicolon parts two answers only in some places: "past -> future; 12: is -> seems" gives two,
// while "4: it; rains -> rains" gives one, whose typed text keeps its semicolon. An answer left
// blank is still an answer, with typed empty, but an empty field holds none.
TEST(ResultsFile, WrongAnswersReadBack) {
  const std::vector<WrongRow> rows = {
      {"3: rains -> will shine", {{"rains", "will shine", 3}}},
      {"past -> future; 12: is -> seems", {{"past", "future", 0}, {"is", "seems", 12}}},
      {"4: it; rains -> rains", {{"it; rains", "rains", 4}}},
      {"5:  -> will go", {{"", "will go", 5}}},
      {"", {}},
  };
  for (const WrongRow& row : rows) {
    const std::vector<teacher::WrongAnswer> got = teacher::read_wrong_answers(row.field);
    ASSERT_EQ(got.size(), row.expected.size()) << row.field;
    for (std::size_t at = 0; at < got.size(); ++at) {
      EXPECT_EQ(got[at].typed, row.expected[at].typed) << row.field;
      EXPECT_EQ(got[at].expected, row.expected[at].expected) << row.field;
      EXPECT_EQ(got[at].sentence, row.expected[at].sentence) << row.field;
    }
  }
}

// The line is written by results_line and read by read_class_results, so the two must agree on
// quoting. The first typed answer has a comma and quotes of its own, which would break the column
// apart if they were not written and undone alike.
TEST(ResultsFile, WrongAnswersWrittenAreReadBackAsTheyWere) {
  teacher::LessonResult result;
  result.drill = "tense";
  result.first_name = "=Eve";
  result.wrong_answers = {{"a, \"b\"", "will go", 3}, {"past", "future", 11}};
  // The braces set each field to zero, which makes the month January, as tm_mon counts from 0. The
  // day has to be set because tm_mday counts from 1, and tm_year counts from 1900, so 2026 is
  // stored as 126.
  std::tm noon{};
  noon.tm_year = 2026 - 1900;
  noon.tm_mday = 5;
  noon.tm_hour = 12;
  const std::string line = teacher::results_line(result, noon);
  const teacher::ClassResults read = teacher::read_class_results(teacher::results_header() + line);
  ASSERT_EQ(read.lessons.size(), 1u) << line;
  EXPECT_EQ(read.lessons[0].first_name, "=Eve");  // the apostrophe against formulas is gone
  ASSERT_EQ(read.lessons[0].wrong_answers.size(), 2u);
  EXPECT_EQ(read.lessons[0].wrong_answers[0].typed, "a, \"b\"");
  EXPECT_EQ(read.lessons[0].wrong_answers[1].sentence, 11);
}

// One line put under a good header, with the reason expected if it is refused.
struct LineRow {
  const char* what;
  std::string line;
  std::string why;  // "" when the line is a lesson
};

TEST(ClassResults, EachBrokenLineSaysWhy) {
  // Holds the first five of the nine fields and ends in a comma, so a row adds the last four:
  // right answers, answers, percentage and wrong answers. In "7,10,70," the closing comma leaves
  // the ninth field empty, and ",x" after it makes a tenth.
  const std::string good = "2026-03-14T09:00:00+01:00,tense,built-in,Ann,Lee,";
  const std::vector<LineRow> rows = {
      {"a whole lesson", good + "7,10,70,", ""},
      {"too few fields", "2026-03-14T09:00:00+01:00,tense,built-in,Ann",
       "4 fields where a lesson's line has 9"},
      {"one field too many", good + "7,10,70,,x", "10 fields where a lesson's line has 9"},
      {"no date", "yesterday,tense,built-in,Ann,Lee,7,10,70,", "no date at its start"},
      {"month 13", "2026-13-14T09:00,tense,built-in,Ann,Lee,7,10,70,", "no date at its start"},
      {"more right than answers", good + "11,10,70,", "the right answers are not a count"},
      {"a count in words", good + "seven,10,70,", "the right answers are not a count"},
      {"101 percent", good + "7,10,101,", "the percentage is not from 0 to 100"},
      {"a negative percentage", good + "7,10,-5,", "the percentage is not from 0 to 100"},
  };
  for (const LineRow& row : rows) {
    const teacher::ClassResults read =
        teacher::read_class_results(teacher::results_header() + row.line + "\r\n");
    // A line that cannot be read is told in broken and leaves the file's own fault empty, so the
    // other lines can still be used.
    ASSERT_EQ(read.fault, "") << row.what;
    if (row.why.empty()) {
      EXPECT_EQ(read.lessons.size(), 1u) << row.what;
      EXPECT_TRUE(read.broken.empty()) << row.what;
    } else {
      ASSERT_EQ(read.broken.size(), 1u) << row.what;
      EXPECT_EQ(read.broken[0].line, 2) << row.what;
      EXPECT_EQ(read.broken[0].why, row.why) << row.what;
      EXPECT_TRUE(read.lessons.empty()) << row.what;
    }
  }
}

TEST(ClassResults, FilesOneAfterTheOtherAndLocalCodePages) {
  const std::string header = teacher::results_header();
  // The single byte E9 is not UTF-8 on its own. The name is expected back as the two bytes C3 A9,
  // the same letter in UTF-8.
  const std::string lesson = "2026-03-14T09:00:00+01:00,tense,built-in,Jos\xE9,Lee,7,10,70,\r\n";
  // A second file's mark and header in the middle, and a spreadsheet's Latin-1 "é".
  const teacher::ClassResults read = teacher::read_class_results("\xEF\xBB\xBF" + header + lesson +
                                                                 "\xEF\xBB\xBF" + header + lesson);
  ASSERT_EQ(read.fault, "");
  EXPECT_TRUE(read.broken.empty());
  ASSERT_EQ(read.lessons.size(), 2u);
  EXPECT_EQ(read.lessons[1].first_name, "Jos\xC3\xA9");
  // Lines are counted through the joined text: header 1, lesson 2, second header 3, lesson 4. The
  // second header is neither a lesson nor a broken line.
  EXPECT_EQ(read.lessons[1].line, 4);
}

TEST(ClassResults, ManyBrokenLinesAreCountedAndTheFirstTold) {
  std::string text = teacher::results_header();
  for (int line = 0; line < 150; ++line) text += "x\r\n";
  const teacher::ClassResults read = teacher::read_class_results(text);
  EXPECT_EQ(read.broken_count, 150);
  ASSERT_EQ(read.broken.size(), teacher::kMostBrokenLinesTold);
  EXPECT_EQ(read.broken.front().line, 2);
  EXPECT_EQ(read.broken.back().line, 101);
}

TEST(ClassResults, OtherFilesGiveNoReport) {
  for (const std::string& text :
       {std::string(), std::string("name,mark\r\nAnn,12\r\n"), std::string("\x89PNG\r\n\x1a\n")}) {
    // Only part of the message is looked for, so the rest of its wording may change.
    EXPECT_NE(teacher::read_class_results(text).fault.find("not a results file"), std::string::npos)
        << text;
  }
  // One byte over the limit. Spaces are no results file either, so this also shows that the size
  // is the fault told.
  EXPECT_NE(teacher::read_class_results(std::string(teacher::kMostResultsBytes + 1, ' '))
                .fault.find("larger than"),
            std::string::npos);
}

}  // namespace
