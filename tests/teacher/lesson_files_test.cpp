// The teacher's files through the real programs, headless: a whole lesson on each shipped
// example bank with its screens read back and its line in the results file, a bank with
// faults that starts nothing, ten lessons writing one results file at once, and names
// with accents typed into both drills.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "joiner/bank_check.h"
#include "joiner/joiner_drill.h"
#include "runtime/core/utf8.h"
#include "shell/default_key_set.h"
#include "support/temp_folder.h"
#include "teacher/bank_file.h"
#include "tense/bank_check.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

std::string quoted_path(const fs::path& path) { return "'" + path.string() + "'"; }

fs::path program(const char* name) { return fs::path(TEST_BIN_DIR) / name; }
fs::path example_bank(const char* name) {
  return fs::path(TEST_SOURCE_DIR) / "docs" / "examples" / name;
}
fs::path data_dir() { return fs::path(TEST_SOURCE_DIR) / "data"; }

// Runs a drill headless on a script; the environment has no configuration files.
Ran run_drill(const test_support::TempFolder& work, const char* drill, const std::string& script,
              const std::string& more_options) {
  const fs::path script_file = work.write(std::string(drill) + ".script", script);
  const fs::path err = work / "stderr";
  const std::string command = "XDG_CONFIG_HOME=" + quoted_path(work.path()) + " " +
                              quoted_path(program(drill)) + " --headless --clock 36000 --data " +
                              quoted_path(data_dir()) + " --script " + quoted_path(script_file) +
                              " " + more_options + " 2>" + quoted_path(err);
  Ran ran;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return ran;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    ran.out.append(buffer, n);
  const int status = ::pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ran.err = test_support::read_file(err);
  return ran;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string rtrim(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A dump row in UTF-8, trailing blanks dropped; rows count from 1.
std::string dump_row(const fs::path& dump, int row) {
  return rtrim(lines_of(test_support::read_file(dump)).at(static_cast<std::size_t>(row - 1)));
}

std::string utf8(std::string_view screen_codes) { return rt::latin1_to_utf8(screen_codes); }

// The tense lesson answered alike every time: the instructions refused, the names, then
// for each sentence the verb "x" (always wrong) and tense 1; one practice sentence. Each
// verb prompt is dumped.
std::string tense_script(const fs::path& work, const std::string& first_name) {
  std::string script =
      "type n\nkey enter\ntype " + first_name + "\nkey enter\ntype Lee\nkey enter\n";
  for (int sentence = 1; sentence <= 11; ++sentence) {
    script += "dump " + (work / ("verb-" + std::to_string(sentence) + ".txt")).string() + "\n";
    script += "type x\nkey enter\nkey space\ntype 1\nkey enter\n";
    script += sentence == 1 ? "type n\nkey enter\n" : "key space\n";
  }
  return script + "type n\nkey enter\n";  // no playing again
}

std::string joiner_script(const fs::path& work, const std::string& first_name) {
  std::string script =
      "type n\nkey enter\ntype " + first_name + "\nkey enter\ntype Lee\nkey enter\n";
  for (int sentence = 1; sentence <= 11; ++sentence) {
    script += "dump " + (work / ("verb-" + std::to_string(sentence) + ".txt")).string() + "\n";
    script += "type x\nkey enter\nkey space\ntype x\nkey enter\nkey space\ntype x\nkey enter\n";
    script += sentence == 1 ? "type n\nkey enter\n" : "key space\n";
  }
  return script + "type n\nkey enter\n";
}

// The results file's line, the date left out (it is the machine's local time).
std::string results_line_after_date(const fs::path& results) {
  const std::vector<std::string> lines = lines_of(test_support::read_file(results));
  EXPECT_EQ(lines.size(), 2u);
  if (lines.size() < 2) return {};
  EXPECT_EQ(lines[0],
            "\xEF\xBB\xBF"
            "date,drill,bank,first name,last name,right,answers,percent,wrong answers\r");
  EXPECT_EQ(lines[1].substr(4, 1) + lines[1].substr(10, 1), "-T");
  return lines[1].substr(lines[1].find(','));
}

TEST(LessonFiles, AWholeTenseLessonOnTheShippedBank) {
  test_support::TempFolder work;
  const fs::path results = work / "class.csv";
  const Ran ran = run_drill(work, "tense", tense_script(work.path(), "Zo\xC3\xAB"),
                            "--bank " + quoted_path(example_bank("seaside.tense.txt")) +
                                " --results " + quoted_path(results));
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(lines_of(ran.out).back(), "run menu");

  const tense::CheckedBank bank =
      tense::check_bank(teacher::read_bank_file(example_bank("seaside.tense.txt")));
  ASSERT_TRUE(bank.faults.empty());
  // Each verb prompt shows a sentence of the bank, none twice, in the screen's UTF-8.
  std::set<std::string> shown;
  int right = 0;
  std::string wrong;
  for (int sentence = 1; sentence <= 11; ++sentence) {
    SCOPED_TRACE(sentence);
    const fs::path dump = work / ("verb-" + std::to_string(sentence) + ".txt");
    // Inside the frame, from column 3: the frame's right side follows the last blank.
    const auto inside = [&](int row) {
      const std::string line = dump_row(dump, row);
      return rtrim(line.substr(2, line.rfind('|') - 2));
    };
    std::string text = inside(7);
    if (const std::string second = inside(9); !second.empty()) text += " " + second;
    const tense::SentenceRecord* record = nullptr;
    for (const tense::SentenceRecord& candidate : bank.records) {
      if (utf8(candidate.sentence) == text) record = &candidate;
    }
    ASSERT_NE(record, nullptr) << "not a sentence of the bank: " << text;
    EXPECT_TRUE(shown.insert(text).second) << "shown twice: " << text;
    EXPECT_EQ(dump_row(dump, 24).find("PRACTICE ITEM") != std::string::npos, sentence == 1);
    if (sentence == 1) continue;  // practice is not scored
    // Each mistake names its sentence by its number in the bank file's order.
    const std::string number = std::to_string(record - bank.records.data() + 1) + ": ";
    if (!wrong.empty()) wrong += "; ";
    wrong += number + "x -> " + std::string(record->verb);
    if (record->tense == tense::Tense::Present) {
      ++right;
    } else {
      wrong +=
          "; " + number + "present -> " + std::string(tense::tense_name(record->tense).substr(1));
    }
  }
  const std::string percent = std::to_string((right * 100 + 10) / 20);
  EXPECT_EQ(results_line_after_date(results), ",tense,Seaside tenses,Zo\xC3\xAB,Lee," +
                                                  std::to_string(right) + ",20," + percent + "," +
                                                  wrong + "\r");
}

TEST(LessonFiles, AWholeJoinerLessonOnTheShippedBank) {
  test_support::TempFolder work;
  const fs::path results = work / "class.csv";
  const Ran ran = run_drill(work, "joiner", joiner_script(work.path(), "Jos\xC3\xA9"),
                            "--bank " + quoted_path(example_bank("animals.joiner.txt")) +
                                " --results " + quoted_path(results));
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(lines_of(ran.out).back(), "run menu");

  const joiner::CheckedBank bank =
      joiner::check_bank(teacher::read_bank_file(example_bank("animals.joiner.txt")));
  ASSERT_TRUE(bank.faults.empty());
  std::set<std::string> shown;
  std::string wrong;
  for (int sentence = 1; sentence <= 11; ++sentence) {
    SCOPED_TRACE(sentence);
    const fs::path dump = work / ("verb-" + std::to_string(sentence) + ".txt");
    // The sentence stands centred on row 8 between the sides of its frame.
    const std::string row = dump_row(dump, 8);
    const joiner::SentenceRecord* record = nullptr;
    for (const joiner::SentenceRecord& candidate : bank.records) {
      if (row.find(utf8(candidate.sentence)) != std::string::npos) record = &candidate;
    }
    ASSERT_NE(record, nullptr) << "not a sentence of the bank: " << row;
    EXPECT_TRUE(shown.insert(std::string(record->sentence)).second);
    if (sentence == 1) continue;
    const std::string number = std::to_string(record - bank.records.data() + 1) + ": ";
    if (!wrong.empty()) wrong += "; ";
    wrong += number + "x -> " + std::string(record->linking_verb) + "; " + number + "x -> " +
             std::string(record->subject) + "; " + number + "x -> " +
             std::string(record->complement);
  }
  EXPECT_EQ(results_line_after_date(results),
            ",joiner,Animal sentences,Jos\xC3\xA9,Lee,0,30,0," + wrong + "\r");
}

TEST(LessonFiles, ABankWithFaultsStartsNothingAndNamesEveryFault) {
  test_support::TempFolder work;
  std::string bank = "title: Ours\n";
  for (int i = 0; i < 13; ++i) bank += "The owl was wise. | owl | was | wise | adjective\n";
  bank += "The Owl is wise. | owl | was | wise | adjective\n";  // line 15
  bank += "Bob was wise. | Bob | was | wise\n";                 // line 16
  const fs::path file = work.write("owls.joiner.txt", bank);
  const Ran ran = run_drill(work, "joiner", "key esc\n", "--bank " + quoted_path(file));
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.out, "") << "nothing started";
  EXPECT_EQ(ran.err, file.string() +
                         ":15: write the subject \"owl\" as the sentence has it, since pupils "
                         "copy its capitals: \"Owl\"\n" +
                         file.string() +
                         ":15: the linking verb \"was\" is not a word of the sentence: copy it "
                         "from the sentence\n" +
                         file.string() +
                         ":16: the line has 4 parts, not 5: write it as sentence | subject | "
                         "linking verb | complement | noun or adjective\n");
  // A tense bank given to joiner: every line has the wrong number of fields.
  const Ran wrong_drill = run_drill(work, "joiner", "key esc\n",
                                    "--bank " + quoted_path(example_bank("seaside.tense.txt")));
  EXPECT_EQ(wrong_drill.status, 2);
  EXPECT_NE(wrong_drill.err.find(":6: the line has 3 parts, not 5: write it as sentence | subject"),
            std::string::npos);
  const Ran missing = run_drill(work, "tense", "key esc\n", "--bank " + quoted_path(work / "none"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            (work / "none").string() + ": there is no such file: check its name and its folder\n");
}

// Ten pupils finishing at the same moment on one shared file: a header and ten whole
// lines, one for each.
TEST(LessonFiles, TenLessonsSideBySideWriteTenWholeLines) {
  test_support::TempFolder work;
  const fs::path results = work / "class.csv";
  std::string command;
  for (int pupil = 0; pupil < 10; ++pupil) {
    const fs::path folder = work / ("pupil" + std::to_string(pupil));
    fs::create_directory(folder);
    const fs::path script = work.write("pupil" + std::to_string(pupil) + ".script",
                                       tense_script(folder, "Pupil" + std::to_string(pupil)));
    command += "XDG_CONFIG_HOME=" + quoted_path(work.path()) + " " + quoted_path(program("tense")) +
               " --headless --clock 36000 --data " + quoted_path(data_dir()) + " --script " +
               quoted_path(script) + " --results " + quoted_path(results) + " >/dev/null 2>&1 & ";
  }
  ASSERT_EQ(std::system((command + "wait").c_str()), 0);
  const std::vector<std::string> lines = lines_of(test_support::read_file(results));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0],
            "\xEF\xBB\xBF"
            "date,drill,bank,first name,last name,right,answers,percent,wrong answers\r");
  std::set<std::string> pupils;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    ASSERT_EQ(line.back(), '\r');
    const std::size_t name = line.find(",built-in,Pupil");
    ASSERT_NE(name, std::string::npos) << line;
    pupils.insert(line.substr(name + 10, 6));
    EXPECT_NE(line.find(",Lee,"), std::string::npos) << line;
    EXPECT_NE(line.find(",20,"), std::string::npos) << line;
  }
  EXPECT_EQ(pupils.size(), 10u);
}

// "José Zoë Łukasz": the one-byte letters are shown as typed, Ł has no one-byte code and
// is left out, and the headless mode says so.
TEST(LessonFiles, AccentedNamesTypedIntoBothDrills) {
  test_support::TempFolder work;
  const std::string typed = "Jos\xC3\xA9 Zo\xC3\xAB \xC5\x81ukasz";
  const std::string shown = "Jos\xC3\xA9 Zo\xC3\xAB ukasz";
  struct Row {
    const char* drill;
    int first_row;
    int last_row;
    const char* last_prompt;
  };
  for (const Row& row : {Row{"tense", 10, 14, " And your last name? "},
                         Row{"joiner", 10, 12, " And your last name? "}}) {
    SCOPED_TRACE(row.drill);
    const fs::path dump = work / (std::string(row.drill) + ".txt");
    // The dump is taken when the drill next waits for a key: before the last Enter.
    const Ran ran = run_drill(work, row.drill,
                              "type n\nkey enter\ntype " + typed + "\nkey enter\ntype " + typed +
                                  "\ndump " + dump.string() + "\nkey esc\n",
                              "");
    EXPECT_EQ(ran.status, 0);
    const std::string drill(row.drill);
    EXPECT_EQ(ran.err,
              drill + ": script line 3: characters beyond the one-byte set were left out\n" +
                  drill + ": script line 5: characters beyond the one-byte set were left out\n");
    EXPECT_EQ(dump_row(dump, row.first_row), " What is your first name? " + shown);
    EXPECT_EQ(dump_row(dump, row.last_row), row.last_prompt + shown);
  }
}

// The configuration file in the user's folder: its results file is used, its unknown key
// told with file and line, and the command line wins over it.
TEST(LessonFiles, TheConfigurationFileGivesTheResultsFileAndTheCommandLineWins) {
  test_support::TempFolder work;
  const fs::path from_config = work / "from-config.csv";
  const fs::path from_line = work / "from-line.csv";
  const fs::path config = work.write(
      "grammar-drills.conf", "# the class\nresults = " + from_config.string() + "\nvolume = 11\n");
  const std::string unknown_key =
      config.string() +
      ":3: unknown key 'volume' (known: results, data, mute, fullscreen, no-aspect, "
      "integer-scale, filter, read_aloud, banks)\n";

  const Ran ran = run_drill(work, "tense", tense_script(work.path(), "Ann"), "");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, unknown_key);
  EXPECT_EQ(lines_of(test_support::read_file(from_config)).size(), 2u);

  const Ran overridden = run_drill(work, "tense", tense_script(work.path(), "Bo"),
                                   "--results " + quoted_path(from_line));
  EXPECT_EQ(overridden.err, unknown_key);
  EXPECT_EQ(lines_of(test_support::read_file(from_config)).size(), 2u) << "not written again";
  EXPECT_NE(results_line_after_date(from_line).find(",built-in,Bo,Lee,"), std::string::npos);
}

// Without any of the options the lesson writes nothing anywhere.
TEST(LessonFiles, WithoutTheOptionsNothingIsWritten) {
  test_support::TempFolder work;
  const fs::path lesson = work / "lesson";
  fs::create_directory(lesson);
  const Ran ran = run_drill(work, "tense", tense_script(lesson, "Ann"), "");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(work.path())) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"lesson", "stderr", "tense.script"}));
}

// The menu lists the banks of the data folder's banks/ after its own lessons, each with
// its title and drill, or its first fault; a bank's number starts its drill on it, with
// the results file passed on; a bank with faults only beeps.
TEST(LessonFiles, TheMenuListsTheBanksAndStartsOne) {
  test_support::TempFolder work;
  const fs::path data = work / "data";
  fs::create_directories(data / "banks");
  for (const char* picture : {"menu.pic", "tense.pic", "joiner.pic"}) {
    fs::copy_file(data_dir() / picture, data / picture);
  }
  fs::copy_file(example_bank("seaside.tense.txt"), data / "banks" / "seaside.tense.txt");
  fs::copy_file(example_bank("animals.joiner.txt"), data / "banks" / "animals.joiner.txt");
  work.write("data/banks/owls.joiner.txt", "title: Owls\nThe owl was wise. | owl | was | wise\n");
  work.write("data/banks/notes.txt", "not a bank: no drill in its name\n");
  const fs::path results = work / "class.csv";
  const fs::path screen = work / "menu.txt";
  const fs::path faults_screen = work / "faults.txt";
  // Up from the first line wraps to Leave, the list scrolled to it; up once more is the
  // bank with faults, whose faults show; a key comes back, and the bank shown second starts.
  const fs::path script =
      work.write("menu.script", "dump " + screen.string() + "\nkey up\nkey up\nkey enter\ndump " +
                                    faults_screen.string() + "\nkey space\ntype 2\n");
  // No bank of the machine's own folders is listed.
  const std::string command =
      "XDG_CONFIG_HOME=" + quoted_path(work.path()) + " XDG_DATA_HOME=" + quoted_path(work.path()) +
      " XDG_DATA_DIRS=" + quoted_path(work.path()) + " " + quoted_path(program("menu")) +
      " --headless --clock 36000 --data " + quoted_path(data) + " --script " + quoted_path(script) +
      " --results " + quoted_path(results) + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0);

  // The banks ready by title, then those that cannot be used; as many as fit.
  const std::vector<std::string> expected_rows = {
      "#    1  The six tenses                 |", "#                                      |",
      "#    2  Linking verbs and predicate    |", "#       complements                    |",
      "#                                      |", "#    3  Animal sentences (joiner)      |",
      "#                                      |", "#    4  Seaside tenses (tense)         |",
      "#                                      |", "#                                      |",
      "#                         more below   |",
  };
  std::vector<std::string> rows;
  for (int row = 10; row <= 20; ++row) rows.push_back(dump_row(screen, row));
  EXPECT_EQ(rows, expected_rows);
  EXPECT_EQ(dump_row(faults_screen, 10).substr(0, 33), "#owls.joiner.txt:2: 1 sentence, a");
  // The bank with faults: a beep and its faults; then the second line shown starts tense.
  const std::vector<std::string> events = lines_of(out);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "ready");
  EXPECT_NE(out.find("ready\nbeep\npicture menu.pic loaded\nready\n"), std::string::npos) << out;
  EXPECT_EQ(events.back(), "run tense --bank " + (data / "banks" / "seaside.tense.txt").string() +
                               " --results " + results.string())
      << out;
}

}  // namespace

namespace {

// The kernel's protection of files in sticky shared folders, as Debian's systemd sets it on
// every desktop (fs.protected_regular = 2); restored as it was when the test ends.
class ProtectedRegularFiles {
 public:
  ProtectedRegularFiles() : was_(read()) {
    if (was_ == "0") write("2");
  }
  ~ProtectedRegularFiles() {
    if (was_ == "0") write(was_);
  }
  ProtectedRegularFiles(const ProtectedRegularFiles&) = delete;
  ProtectedRegularFiles& operator=(const ProtectedRegularFiles&) = delete;
  bool on() const { return read() != "0" && !read().empty(); }

 private:
  static constexpr const char* kSetting = "/proc/sys/fs/protected_regular";
  static std::string read() {
    std::string text = test_support::read_file(kSetting);
    return text.substr(0, text.find('\n'));
  }
  static void write(const std::string& value) {
    if (std::FILE* file = std::fopen(kSetting, "w")) {
      std::fputs(value.c_str(), file);
      std::fclose(file);
    }
  }
  std::string was_;
};

}  // namespace

// A class file the teacher prepared in a sticky shared folder, and two pupils with accounts
// of their own finishing one after the other: both lines are kept. (Opening another user's
// file there with O_CREAT is refused by the kernel even when the file may be written.)
TEST(LessonFiles, TwoPupilsAsTwoUsersWriteOneClassFileInASharedFolder) {
  if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0) {
    GTEST_SKIP() << "needs root and setpriv to act as a teacher and two pupils";
  }
  const ProtectedRegularFiles protection;
  if (!protection.on()) GTEST_SKIP() << "fs.protected_regular cannot be turned on here";
  test_support::TempFolder work;
  fs::permissions(work.path(),
                  fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write));
  const fs::path shared = work / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const fs::path results = work.write("shared/class.csv", "");
  constexpr int kTeacher = 20000;
  ASSERT_EQ(::chown(results.c_str(), kTeacher, kTeacher), 0);
  fs::permissions(results, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::group_write | fs::perms::others_read |
                               fs::perms::others_write);
  for (const int pupil : {20001, 20002}) {
    const fs::path folder = work / ("pupil" + std::to_string(pupil));
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    const fs::path script = work.write("pupil" + std::to_string(pupil) + ".script",
                                       tense_script(folder, "P" + std::to_string(pupil)));
    const std::string command =
        "XDG_CONFIG_HOME=" + quoted_path(folder) + " setpriv --reuid=" + std::to_string(pupil) +
        " --regid=" + std::to_string(pupil) + " --clear-groups " + quoted_path(program("tense")) +
        " --headless --clock 36000 --data " + quoted_path(data_dir()) + " --script " +
        quoted_path(script) + " --results " + quoted_path(results) + " >/dev/null 2>" +
        quoted_path(folder / "stderr");
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(test_support::read_file(folder / "stderr"), "") << "pupil " << pupil;
  }
  const std::vector<std::string> lines = lines_of(test_support::read_file(results));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find(",P20001,Lee,"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(",P20002,Lee,"), std::string::npos) << lines[2];
}

// Another program holds the class file's lock (a spreadsheet open on it, a backup): the score
// report shows at once, and the line is written as soon as the lock is let go.
TEST(LessonFiles, ALockHeldElsewhereNeverHoldsUpTheScoreReport) {
  using Clock = std::chrono::steady_clock;
  test_support::TempFolder work;
  const fs::path results = work.write("class.csv", "");
  constexpr auto kLockHeld = std::chrono::milliseconds(1500);
  int locked[2];
  ASSERT_EQ(::pipe(locked), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {  // the other program: takes the write lock, holds it a while
    const int fd = ::open(results.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0) ::_exit(1);
    (void)::write(locked[1], "L", 1);
    std::this_thread::sleep_for(kLockHeld);
    ::_exit(0);
  }
  ::close(locked[1]);
  char ready = 0;
  ASSERT_EQ(::read(locked[0], &ready, 1), 1);
  ::close(locked[0]);

  const fs::path folder = work / "lesson";
  fs::create_directory(folder);
  const fs::path script = work.write("tense.script", tense_script(folder, "Ann"));
  const std::string command = "XDG_CONFIG_HOME=" + quoted_path(work.path()) + " " +
                              quoted_path(program("tense")) + " --headless --clock 36000 --data " +
                              quoted_path(data_dir()) + " --script " + quoted_path(script) +
                              " --results " + quoted_path(results) + " 2>&1";
  const auto start = Clock::now();
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  // The report asks whether to play again: the last "ready" before the program leaves.
  std::vector<std::pair<std::string, Clock::duration>> events;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text = line;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    events.emplace_back(text, Clock::now() - start);
  }
  EXPECT_EQ(::pclose(pipe), 0);
  int status = 0;
  ::waitpid(holder, &status, 0);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back().first, "run menu");
  const auto& report = events[events.size() - 2];
  EXPECT_EQ(report.first, "ready");
  EXPECT_LT(report.second, kLockHeld / 2) << "the score report waited for the lock";
  EXPECT_NE(results_line_after_date(results).find(",built-in,Ann,Lee,"), std::string::npos);
}

// The results file is checked when a program starts: a fault is on the first screen the
// teacher sees (the menu, or a drill's title), not found ten minutes later on stderr.
TEST(LessonFiles, AResultsFileThatCannotBeWrittenIsToldOnTheFirstScreen) {
  test_support::TempFolder work;
  const fs::path missing = work / "no-such-folder" / "class.csv";
  const fs::path good = work / "class.csv";
  struct Row {
    const char* program;
    fs::path results;
    std::string last_row;  // row 25 of the first screen; "": no word of results there
    bool told_on_stderr;
  };
  const Row rows[] = {
      {"menu", missing, " Results not saved: no folder /tmp/d...", true},
      {"tense", missing, " Results not saved: no folder /tmp/d...", true},
      {"joiner", missing, " Results not saved: no folder /tmp/d...", true},
      {"tense", good, "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.program) + " " + row.results.string());
    const fs::path screen = work / (std::string(row.program) + ".txt");
    const Ran ran = run_drill(work, row.program, "dump " + screen.string() + "\nkey esc\n",
                              "--results " + quoted_path(row.results));
    EXPECT_EQ(ran.status, 0);
    if (row.last_row.empty()) {
      EXPECT_EQ(dump_row(screen, 25).find("Results"), std::string::npos);
    } else {
      EXPECT_EQ(dump_row(screen, 25), row.last_row);
    }
    EXPECT_EQ(
        ran.err.find("results file " + row.results.string() + ": no folder") != std::string::npos,
        row.told_on_stderr)
        << ran.err;
  }
  EXPECT_FALSE(fs::exists(good));
}
