// The class results file: whole lines or none, never mixed with another pupil's, safe to
// open in a spreadsheet.
#include "teacher/results_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

std::tm noon_on_pi_day() {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 14;
  time.tm_hour = 12;
  time.tm_min = 5;
  time.tm_sec = 9;
  time.tm_isdst = -1;
  std::mktime(&time);  // fills in the zone of the machine
  return time;
}

teacher::LessonResult result_for(std::string first, std::string last) {
  teacher::LessonResult result;
  result.drill = "tense";
  result.first_name = std::move(first);
  result.last_name = std::move(last);
  result.right_count = 17;
  result.answer_count = 20;
  result.percent = 85;
  result.wrong_answers = {{"will docks", "will dock", 3}, {"past", "future", 7}};
  return result;
}

// The fields of a line after the date, which depends on the machine's zone.
std::string after_date(const std::string& line) { return line.substr(line.find(',')); }

TEST(ResultsFile, LineHoldsTheLessonInUtf8) {
  const std::string line = teacher::results_line(result_for("Jos\xE9", "Zo\xEB"), noon_on_pi_day());
  EXPECT_EQ(line.substr(0, 20), "2026-03-14T12:05:09+");  // the offset follows, e.g. +00:00
  EXPECT_EQ(line.substr(22, 1), ":");
  EXPECT_EQ(
      after_date(line),
      ",tense,built-in,Jos\xC3\xA9,Zo\xC3\xAB,17,20,85,3: will docks -> will dock; 7: past -> "
      "future\r\n");
  EXPECT_EQ(teacher::results_header(),
            "date,drill,bank,first name,last name,right,answers,percent,wrong answers\r\n");
}

struct NameRow {
  const char* what;
  std::string name;
  std::string field;
};

TEST(ResultsFile, NamesAreQuotedAndNeverRunAsFormulas) {
  const NameRow rows[] = {
      {"plain", "Ann", "Ann"},
      {"comma", "Smith, Jr", "\"Smith, Jr\""},
      {"quote", "Ann \"Nan\"", "\"Ann \"\"Nan\"\"\""},
      {"equals", "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"plus", "+1", "'+1"},
      {"minus", "-2+3", "'-2+3"},
      {"at", "@SUM(A1)", "'@SUM(A1)"},
      {"tab", "\tx", "'\tx"},
      {"carriage return", "\rx", "\"'\rx\""},
      {"equals inside", "a=b", "a=b"},
      {"empty", "", ""},
      {"a single blank is no name", " ", ""},
      {"blanks around a name", "  Ann ", "Ann"},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(row.what);
    teacher::LessonResult result = result_for(row.name, "Lee");
    result.wrong_answers.clear();
    EXPECT_EQ(after_date(teacher::results_line(result, noon_on_pi_day())),
              ",tense,built-in," + row.field + ",Lee,17,20,85,\r\n");
  }
  teacher::LessonResult result = result_for("Ann", "Lee");
  result.bank_title = "=cmd|' /C calc'!A0";
  result.wrong_answers = {{"-is", "is"}};  // no sentence number: the answer comes first
  EXPECT_EQ(after_date(teacher::results_line(result, noon_on_pi_day())),
            ",tense,'=cmd|' /C calc'!A0,Ann,Lee,17,20,85,'-is -> is\r\n");
}

// A new file starts with the byte-order mark, so that a spreadsheet reads it as UTF-8
// whatever the machine's code page; then the header, once.
TEST(ResultsFile, HeaderOnlyWhenTheFileIsNew) {
  test_support::TempFolder folder;
  const auto file = folder / "class.csv";
  EXPECT_EQ(teacher::append_result(file, result_for("Ann", "Lee"), noon_on_pi_day()), "");
  EXPECT_EQ(teacher::append_result(file, result_for("Bo", "Ng"), noon_on_pi_day()), "");
  const std::string text = test_support::read_file(file);
  EXPECT_EQ(text, "\xEF\xBB\xBF" + teacher::results_header() +
                      teacher::results_line(result_for("Ann", "Lee"), noon_on_pi_day()) +
                      teacher::results_line(result_for("Bo", "Ng"), noon_on_pi_day()));
}

TEST(ResultsFile, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  test_support::TempFolder folder;
  std::filesystem::create_directory(folder / "a-folder");
  ASSERT_EQ(::mkfifo((folder / "a-pipe").c_str(), 0600), 0);
  struct Row {
    const char* what;
    std::filesystem::path file;
    std::string why;
  };
  const Row rows[] = {
      {"no such folder", folder / "none/class.csv", "No such file or directory"},
      {"a folder", folder / "a-folder", "Is a directory"},
      {"a pipe, without waiting for a reader", folder / "a-pipe", "not a plain file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(teacher::append_result(row.file, result_for("Ann", "Lee"), noon_on_pi_day()),
              "results file " + row.file.string() + ": " + row.why);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "none"));
}

// A file a teacher edited by hand often ends without a line end: the next line starts on a
// line of its own, not glued to the last.
TEST(ResultsFile, ALastLineWithoutItsEndGetsOne) {
  test_support::TempFolder folder;
  const std::string kept = teacher::results_header() + "2026-03-14,tense,built-in,Ann,Lee,1,2,50,";
  const struct {
    const char* what;
    std::string before;
    std::string between;
  } rows[] = {
      {"no end", kept, "\r\n"},
      {"a CR LF end", kept + "\r\n", ""},
      {"a LF end", kept + "\n", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto file = folder.write("class.csv", row.before);
    EXPECT_EQ(teacher::append_result(file, result_for("Bo", "Ng"), noon_on_pi_day()), "");
    EXPECT_EQ(
        test_support::read_file(file),
        row.before + row.between + teacher::results_line(result_for("Bo", "Ng"), noon_on_pi_day()));
  }
}

// A link as the results file could send a pupil's line into any file the teacher can write:
// refused, and the file it points at is left alone. The check at the start says the same.
TEST(ResultsFile, ALinkIsRefusedAndItsTargetLeftAlone) {
  test_support::TempFolder folder;
  const auto target = folder.write("marks.csv", "the teacher's own marks\n");
  std::filesystem::create_symlink(target, folder / "class.csv");
  std::filesystem::create_symlink(folder / "nowhere.csv", folder / "dangling.csv");
  for (const auto& link : {folder / "class.csv", folder / "dangling.csv"}) {
    SCOPED_TRACE(link.string());
    const std::string why =
        "results file " + link.string() + ": a symbolic link; name the file itself";
    EXPECT_EQ(teacher::append_result(link, result_for("Ann", "Lee"), noon_on_pi_day()), why);
    EXPECT_EQ(teacher::check_results_file(link), why);
  }
  EXPECT_EQ(test_support::read_file(target), "the teacher's own marks\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.csv"));
}

// Checked when the program starts, so that the teacher sees a fault before the lesson:
// nothing is created or written by the check.
TEST(ResultsFile, TheCheckAtTheStartSaysWhyAndWritesNothing) {
  test_support::TempFolder folder;
  std::filesystem::create_directory(folder / "a-folder");
  const auto existing = folder.write("old.csv", "kept\n");
  struct Row {
    const char* what;
    std::filesystem::path file;
    std::string why;  // "" when a lesson can write its line
  };
  const Row rows[] = {
      {"a new file in a folder that is there", folder / "class.csv", ""},
      {"a file that is there", existing, ""},
      {"no such folder", folder / "none/class.csv", "no folder " + (folder / "none").string()},
      {"a folder", folder / "a-folder", "Is a directory"},
      {"a device", "/dev/null", "not a plain file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(teacher::check_results_file(row.file),
              row.why.empty() ? "" : "results file " + row.file.string() + ": " + row.why);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "class.csv"));
  EXPECT_EQ(test_support::read_file(existing), "kept\n");
}

// A disk that fills up halfway through a line: the part written is taken back, so the
// file holds whole lines only.
TEST(ResultsFile, ALineCutShortIsTakenBack) {
  test_support::TempFolder folder;
  const auto file = folder / "class.csv";
  ASSERT_EQ(teacher::append_result(file, result_for("Ann", "Lee"), noon_on_pi_day()), "");
  const std::string before = test_support::read_file(file);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before.size() + 10, before.size() + 10};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string why = teacher::append_result(file, result_for("Bo", "Ng"), noon_on_pi_day());
    ::_exit(why == "results file " + file.string() + ": File too large" ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(test_support::read_file(file), before);
}

// Ten lessons ending at once, each with a line far longer than one pipe or page write:
// every line arrives whole and on its own.
TEST(ResultsFile, TenLessonsAtOnceWriteTenWholeLines) {
  test_support::TempFolder folder;
  const auto file = folder / "class.csv";
  int start_gun[2];
  ASSERT_EQ(::pipe(start_gun), 0);
  std::vector<pid_t> children;
  for (int pupil = 0; pupil < 10; ++pupil) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(start_gun[1]);
      char ignored;
      (void)::read(start_gun[0], &ignored, 1);  // returns when the parent closes its end
      teacher::LessonResult result = result_for("Pupil" + std::to_string(pupil), "Lee");
      result.wrong_answers.assign(2000, {std::string(1, static_cast<char>('a' + pupil)), "b"});
      ::_exit(teacher::append_result(file, result, noon_on_pi_day()).empty() ? 0 : 1);
    }
    children.push_back(child);
  }
  ::close(start_gun[0]);
  ::close(start_gun[1]);  // all ten start at once
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string text = test_support::read_file(file);
  const std::string start_of_file = "\xEF\xBB\xBF" + teacher::results_header();
  ASSERT_EQ(text.substr(0, start_of_file.size()), start_of_file);
  std::vector<bool> seen(10, false);
  std::size_t start = start_of_file.size();
  int lines = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "a line without its end";
    const std::string line = text.substr(start, end - start);
    const std::size_t name = line.find(",Pupil");
    ASSERT_NE(name, std::string::npos);
    const int pupil = line[name + 6] - '0';
    ASSERT_TRUE(pupil >= 0 && pupil < 10);
    EXPECT_FALSE(seen[static_cast<std::size_t>(pupil)]) << "pupil " << pupil << " twice";
    seen[static_cast<std::size_t>(pupil)] = true;
    std::string wrong;
    for (int i = 0; i < 2000; ++i) {
      wrong += (i ? "; " : "") + std::string(1, static_cast<char>('a' + pupil)) + " -> b";
    }
    EXPECT_EQ(line.substr(line.size() - wrong.size()), wrong) << "pupil " << pupil;
    ++lines;
    start = end + 2;
  }
  EXPECT_EQ(lines, 10);
}

}  // namespace
