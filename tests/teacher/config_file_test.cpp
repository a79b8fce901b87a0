// The configuration files a school deploys: known keys with good values become options,
// the rest is reported with file and line, and the user's file wins over the system's.
#include "teacher/config_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

// Feeds settings to the configuration reader and compares what comes out exactly: the option list,
// the bank folder and the fault messages. Most tests hand text straight to read_config_text, which
// fills a ConfigFiles that config_arguments and configured_bank_folder then turn into results. The
// tests on missing files, folders, links and size go through read_config_files with real files in
// a temporary folder. The last test checks only which paths are looked at, and in what order.
struct ConfigRow {
  const char* what;
  std::string text;
  // Compared as a whole vector, so the order of the options counts as well as their text.
  std::vector<std::string> arguments;
  std::vector<std::string> faults;
};

TEST(ConfigFile, SettingsBecomeOptionsAndFaultsHaveTheirLines) {
  // A \x escape takes in all the hex digits that follow it. The texts here work because '[', 'o'
  // and 'r' come next; a word starting with a to f or a digit would need its own string literal.
  const ConfigRow rows[] = {
      {"every key",
       "results = /srv/class/results.csv\ndata=/srv/drills\nmute = yes\nfullscreen = on\n"
       "no-aspect = true\ninteger-scale = 1\nfilter = nearest\nread_aloud = yes\n",
       {"--results=/srv/class/results.csv", "--data=/srv/drills", "--mute", "--fullscreen",
        "--no-aspect", "--integer-scale", "--filter=nearest", "--read-aloud"},
       {}},
      {"the key is spelled read_aloud, the option --read-aloud",
       "read-aloud = yes\nread_aloud = maybe\n",
       {},
       {"sys.conf:1: unknown key 'read-aloud' (known: results, data, mute, fullscreen, "
        "no-aspect, integer-scale, filter, read_aloud, banks)",
        "sys.conf:2: read_aloud needs yes or no, not 'maybe'"}},
      {"no is no option", "mute = no\nfullscreen = off\n", {}, {}},
      {"comments, blanks and CR LF",
       "# the class\r\n\r\n   \t\r\n  mute = yes  \r\n",
       {"--mute"},
       {}},
      {"a path with blanks",
       "results = /srv/our class/r.csv\n",
       {"--results=/srv/our class/r.csv"},
       {}},
      {"later line wins", "filter = nearest\nfilter = sharp\n", {"--filter=sharp"}, {}},
      {"unknown key",
       "mute = yes\nvolume = 3\n",
       {"--mute"},
       {"sys.conf:2: unknown key 'volume' (known: results, data, mute, fullscreen, no-aspect, "
        "integer-scale, filter, read_aloud, banks)"}},
      {"option spelled with dashes",
       "--mute = yes\n",
       {},
       {"sys.conf:1: unknown key '--mute' (known: results, data, mute, fullscreen, no-aspect, "
        "integer-scale, filter, read_aloud, banks)"}},
      {"bad yes or no", "\nmute = maybe\n", {}, {"sys.conf:2: mute needs yes or no, not 'maybe'"}},
      {"bad filter",
       "filter = blurry\n",
       {},
       {"sys.conf:1: filter needs sharp or nearest, not 'blurry'"}},
      {"relative path",
       "results = results.csv\n",
       {},
       {"sys.conf:1: results needs an absolute path, not 'results.csv'"}},
      {"empty path", "data =\n", {}, {"sys.conf:1: data needs an absolute path, not ''"}},
      {"no equals sign", "mute\n", {}, {"sys.conf:1: a setting is written 'key = value'"}},
      {"control bytes and a right-to-left mark are shown escaped, never raw",
       "mu\x1b[2Jte = yes\nmute = \xE2\x80\xAEon\n",
       {},
       {"sys.conf:1: unknown key 'mu\\x1b[2Jte' (known: results, data, mute, fullscreen, "
        "no-aspect, integer-scale, filter, read_aloud, banks)",
        "sys.conf:2: mute needs yes or no, not '<U+202E>on'"}},
      {"saved with a byte-order mark",
       "\xEF\xBB\xBFresults = /srv/r.csv\nmute = yes\n",
       {"--results=/srv/r.csv", "--mute"},
       {}},
  };
  for (const ConfigRow& row : rows) {
    SCOPED_TRACE(row.what);
    // New for each row, since read_config_text writes into the object it is given and settings or
    // faults of one row must not reach the next.
    teacher::ConfigFiles files;
    // The text is passed in directly; "sys.conf" serves as the name in front of each fault.
    teacher::read_config_text(row.text, "sys.conf", files);
    EXPECT_EQ(teacher::config_arguments(files), row.arguments);
    EXPECT_EQ(files.faults, row.faults);
  }
}

// The folder of bank files: taken from the configuration file's own folder when relative,
// and never turned into an option (it is searched after all the others).
TEST(ConfigFile, TheBankFolderIsTakenFromTheFilesFolder) {
  struct Row {
    const char* what;
    std::string text;
    // nullopt means that no folder was set, which differs from an empty name. A blank value also
    // ends here, with a fault beside it.
    std::optional<std::string> folder;
    std::vector<std::string> arguments;
    std::vector<std::string> faults;
  };
  // Relative values start from /etc/school: "../banks/" climbs one level and becomes /etc/banks/,
  // with its closing slash kept.
  const Row rows[] = {
      {"absolute", "banks = /srv/school banks\n", "/srv/school banks", {}, {}},
      {"relative to the file's folder",
       "banks = shared/banks\nmute = yes\n",
       "/etc/school/shared/banks",
       {"--mute"},
       {}},
      {"up from the file's folder", "banks = ../banks/\n", "/etc/banks/", {}, {}},
      {"the later line wins", "banks = /a\nbanks = /b\n", "/b", {}, {}},
      {"none", "mute = yes\n", std::nullopt, {"--mute"}, {}},
      {"empty",
       "banks =   \n",
       std::nullopt,
       {},
       {"/etc/school/grammar-drills.conf:1: banks needs a folder"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    teacher::ConfigFiles files;
    // A full path is needed here, because its folder is the base for relative values as well as
    // the start of the fault text.
    teacher::read_config_text(row.text, "/etc/school/grammar-drills.conf", files);
    EXPECT_EQ(teacher::configured_bank_folder(files), row.folder);
    EXPECT_EQ(teacher::config_arguments(files), row.arguments);
    EXPECT_EQ(files.faults, row.faults);
  }
}

TEST(ConfigFile, TheUsersFileWinsOverTheSystemsAndMissingFilesAreNoFault) {
  test_support::TempFolder folder;
  // The third line is bad on purpose: it must give a fault and no --filter, while the good lines
  // of the same file still count.
  const auto system = folder.write("system.conf", "mute = yes\ndata = /srv/drills\nfilter = x\n");
  // "mute = no" has to cancel the system's yes, not merely add nothing, or --mute would remain.
  const auto user = folder.write("user.conf", "mute = no\nresults = /home/t/r.csv\n");
  // The order of the list decides who wins: the later file overrides the earlier. The missing file
  // stands in the middle to show that reading goes on past it.
  const teacher::ConfigFiles files =
      teacher::read_config_files({system, folder / "none.conf", user});
  // Files merge key by key, so data survives from the system's file. The results option comes
  // first although it was read last: the options do not follow reading order.
  EXPECT_EQ(teacher::config_arguments(files),
            (std::vector<std::string>{"--results=/home/t/r.csv", "--data=/srv/drills"}));
  EXPECT_EQ(files.faults, std::vector<std::string>{system.string() +
                                                   ":3: filter needs sharp or nearest, not 'x'"});
}

TEST(ConfigFile, AFolderOrAHugeFileIsReportedAndSkipped) {
  test_support::TempFolder folder;
  std::filesystem::create_directory(folder / "a-folder.conf");
  // 65 * 1024 is 66560 bytes, 1 KiB over the limit of 65536. The content is one long '#' line,
  // which would be a valid comment, so only the size can cause the fault.
  const auto huge = folder.write("huge.conf", std::string(65 * 1024, '#'));
  const teacher::ConfigFiles files = teacher::read_config_files({folder / "a-folder.conf", huge});
  // Neither message has a line number, since the fault concerns the file as a whole.
  EXPECT_EQ(files.faults,
            (std::vector<std::string>{(folder / "a-folder.conf").string() + ": not a plain file",
                                      huge.string() + ": larger than 64 KiB"}));
}

// A file that is not a configuration file at all (a CSV saved over it) cannot flood the
// terminal: the first hundred faults, then a count of the rest.
TEST(ConfigFile, AtMostAHundredFaultsAreListed) {
  std::string text;
  // Each line lacks an equals sign, so fault number and line number stay equal.
  for (int line = 0; line < 30000; ++line) text += "not a setting\n";
  teacher::ConfigFiles files;
  teacher::read_config_text(text, "sys.conf", files);
  // A hundred faults plus the closing count. This must be an ASSERT, because the checks below
  // index up to 100 and would read past the end of a shorter vector.
  ASSERT_EQ(files.faults.size(), 101u);
  EXPECT_EQ(files.faults[99], "sys.conf:100: a setting is written 'key = value'");
  // 30000 faults less the 100 listed leaves 29900.
  EXPECT_EQ(files.faults[100], "sys.conf: 29900 more faults");
}

// A share that is not mounted leaves a link to nowhere: the school's settings are missing,
// and the teacher is told where.
TEST(ConfigFile, ALinkToNowhereOrALoopIsReported) {
  test_support::TempFolder folder;
  // The folder not-mounted is never created; a symlink can be made without its target existing.
  std::filesystem::create_symlink(folder / "not-mounted" / "school.conf", folder / "dangling.conf");
  // The two links point at each other, so following either one never reaches a file.
  std::filesystem::create_symlink(folder / "loop-b.conf", folder / "loop-a.conf");
  std::filesystem::create_symlink(folder / "loop-a.conf", folder / "loop-b.conf");
  const teacher::ConfigFiles files =
      teacher::read_config_files({folder / "dangling.conf", folder / "loop-a.conf"});
  // Unlike a path where nothing exists, which passes silently, a link that leads nowhere is a
  // fault, and a loop has its own wording.
  EXPECT_EQ(files.faults,
            (std::vector<std::string>{
                (folder / "dangling.conf").string() + ": a link to a file that is not there",
                (folder / "loop-a.conf").string() + ": a loop of links"}));
}

TEST(ConfigFile, TheUsersFileFollowsTheXdgRules) {
  struct Row {
    const char* what;
    // Stands for the variable's value: nullptr when it is unset, "" when it is set but empty. Both
    // fall back to .config under the home folder.
    const char* xdg;
    const char* home;
    // System file first and user file last, the order in which read_config_files lets the later
    // one win.
    std::vector<std::filesystem::path> paths;
  };
  const Row rows[] = {
      {"XDG_CONFIG_HOME",
       "/home/t/cfg",
       "/home/t",
       {"/etc/grammar-drills.conf", "/home/t/cfg/grammar-drills.conf"}},
      {"unset",
       nullptr,
       "/home/t",
       {"/etc/grammar-drills.conf", "/home/t/.config/grammar-drills.conf"}},
      {"empty", "", "/home/t", {"/etc/grammar-drills.conf", "/home/t/.config/grammar-drills.conf"}},
      {"relative is ignored",
       "cfg",
       "/home/t",
       {"/etc/grammar-drills.conf", "/home/t/.config/grammar-drills.conf"}},
      {"no home either", nullptr, nullptr, {"/etc/grammar-drills.conf"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Both values are passed as arguments, so the rows need no change to the environment of the
    // test process.
    EXPECT_EQ(teacher::config_file_paths(row.xdg, row.home), row.paths);
  }
}

}  // namespace
