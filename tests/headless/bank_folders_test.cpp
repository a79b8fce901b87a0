// Where the teacher's banks are looked for: the search order from the options, the XDG
// folders and the configuration file; the folders that are there, each once; and the real
// menu, headless, listing what it finds with HOME and XDG_* pointed at scratch folders.
#include "runtime/start/bank_folders.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/golden.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

const fs::path kGoldenDir = fs::path(TEST_SOURCE_DIR) / "tests" / "headless" / "golden";

std::string joined(const std::vector<fs::path>& paths) {
  std::string text;
  for (const fs::path& path : paths) text += path.string() + "\n";
  return text;
}

TEST(BankFolders, TheSearchOrder) {
  struct Row {
    const char* what;
    rt::BankPlaces places;
    std::vector<fs::path> expected;
  };
  const auto places = [](std::vector<fs::path> given, const char* data_home, const char* home,
                         const char* data_dirs) {
    rt::BankPlaces made;
    made.given = std::move(given);
    made.xdg_data_home = data_home;
    made.home = home;
    made.xdg_data_dirs = data_dirs;
    made.own_data = "/opt/gd/share/grammar-drills";
    return made;
  };
  rt::BankPlaces everything =
      places({"/srv/first", "rel/second"}, "/home/t/data", "/home/t", "/a:/b");
  everything.data = "/srv/drills";
  everything.configured = "/srv/school/banks";
  const Row rows[] = {
      {"every place, in order",
       everything,
       {"/srv/first", "rel/second", "/srv/drills/banks", "/home/t/data/grammar-drills/banks",
        "/a/grammar-drills/banks", "/b/grammar-drills/banks", "/opt/gd/share/grammar-drills/banks",
        "/srv/school/banks"}},
      {"nothing set: the XDG defaults",
       places({}, nullptr, "/home/t", nullptr),
       {"/home/t/.local/share/grammar-drills/banks", "/usr/local/share/grammar-drills/banks",
        "/usr/share/grammar-drills/banks", "/opt/gd/share/grammar-drills/banks"}},
      {"empty variables are unset ones",
       places({}, "", "/home/t", ""),
       {"/home/t/.local/share/grammar-drills/banks", "/usr/local/share/grammar-drills/banks",
        "/usr/share/grammar-drills/banks", "/opt/gd/share/grammar-drills/banks"}},
      {"relative folders in the variables are ignored",
       places({}, "data", "/home/t", "share:/x::y/z:/w"),
       {"/home/t/.local/share/grammar-drills/banks", "/x/grammar-drills/banks",
        "/w/grammar-drills/banks", "/opt/gd/share/grammar-drills/banks"}},
      {"no absolute data folder at all: the defaults",
       places({}, nullptr, "/home/t", "share:.:"),
       {"/home/t/.local/share/grammar-drills/banks", "/usr/local/share/grammar-drills/banks",
        "/usr/share/grammar-drills/banks", "/opt/gd/share/grammar-drills/banks"}},
      {"no home, or a relative one: no user's folder",
       places({}, nullptr, "home/t", "/a"),
       {"/a/grammar-drills/banks", "/opt/gd/share/grammar-drills/banks"}},
      {"XDG_DATA_HOME wins over HOME",
       places({}, "/d", nullptr, "/a"),
       {"/d/grammar-drills/banks", "/a/grammar-drills/banks",
        "/opt/gd/share/grammar-drills/banks"}},
      {"--banks twice keeps both, in their order",
       places({"/two", "/one"}, nullptr, nullptr, "/a"),
       {"/two", "/one", "/a/grammar-drills/banks", "/opt/gd/share/grammar-drills/banks"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(joined(rt::bank_folder_candidates(row.places)), joined(row.expected));
  }
}

TEST(BankFolders, TheFoldersThereEachOnceAndTheFaultsTold) {
  TempFolder work;
  fs::create_directories(work / "one");
  fs::create_directories(work / "two");
  fs::create_directory_symlink(work / "one", work / "link-to-one");
  const fs::path file = work.write("a-file", "not a folder\n");
  const fs::path missing = work / "missing";
  const fs::path under_file = file / "banks";
  struct Row {
    const char* what;
    std::vector<fs::path> candidates;
    std::vector<fs::path> folders;
    std::vector<std::string> faults;
  };
  const Row rows[] = {
      {"missing folders are left out unsaid",
       {missing, work / "one", under_file},
       {work / "one"},
       {}},
      {"a folder named twice is searched once, where it is first named",
       {work / "two", work / "one", work / "two", work / "one/", work / "link-to-one",
        work / "two/../one"},
       {work / "two", work / "one"},
       {}},
      {"a file in a folder's place is told once",
       {file, work / "one", file},
       {work / "one"},
       {file.string() + " is not a folder, so no banks are looked for in it"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const rt::BankFolders found = rt::existing_bank_folders(row.candidates);
    EXPECT_EQ(joined(found.folders), joined(row.folders));
    std::vector<std::string> faults;
    for (const rt::BankFolderFault& fault : found.faults) faults.push_back(fault.fault);
    EXPECT_EQ(faults, row.faults);
  }
}

// --- The real menu, headless ---------------------------------------------------------

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A tense bank that is whole, with that title.
void write_bank(const fs::path& folder, const std::string& name, const std::string& title) {
  fs::create_directories(folder);
  std::string text = "title: " + title + "\n";
  for (int n = 1; n <= 13; ++n) {
    text += "Sam reads page " + std::to_string(n) + " today. | reads | present\n";
  }
  std::FILE* out = std::fopen((folder / name).c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
}

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

// PROGRAM headless in the folder `cwd`, on the script, with the environment given as
// "NAME=value" words before it (or "-u NAME" to unset one) and the options after it.
Ran run_program(const TempFolder& work, const std::string& program, const fs::path& cwd,
                const std::string& environment, const std::string& script,
                const std::string& options, const std::string& as_user = "") {
  const fs::path script_file = work.write("script", script);
  const fs::path err = work / "stderr";
  const std::string command = "cd " + quoted(cwd) + " && env " + environment + " " + as_user + " " +
                              quoted(fs::path(TEST_BIN_DIR) / program) +
                              " --headless --clock 36000 --script " + quoted(script_file) + " " +
                              options + " 2>" + quoted(err);
  Ran ran;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return ran;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    ran.out.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ran.err = test_support::read_file(err);
  return ran;
}

// Which of the titles the menu's screen shows, in the order shown, each as often as shown.
std::string titles_shown(const std::string& screen, const std::vector<std::string>& titles) {
  std::vector<std::pair<std::size_t, std::string>> shown;
  for (const std::string& title : titles) {
    for (auto at = screen.find(title); at != std::string::npos; at = screen.find(title, at + 1)) {
      shown.emplace_back(at, title);
    }
  }
  std::sort(shown.begin(), shown.end());
  std::string text;
  for (const auto& [at, title] : shown) text += title + "\n";
  return text;
}

// One bank in each place the menu may look, titled so that their order on the screen is
// the order of the search; and decoys where a relative variable would wrongly lead.
class Places {
 public:
  Places() {
    fs::permissions(work.path(), fs::perms::all);
    write_bank(work / "given-1", "a.tense.txt", "Aa given first");
    write_bank(work / "given-2", "b.tense.txt", "Bb given second");
    write_bank(work / "data/banks", "c.tense.txt", "Cc of the data");
    write_bank(work / "home/.local/share/grammar-drills/banks", "d.tense.txt", "Dd home default");
    write_bank(work / "xdg-home/grammar-drills/banks", "e.tense.txt", "Ee XDG data home");
    write_bank(work / "dirs-1/grammar-drills/banks", "f.tense.txt", "Ff data dirs one");
    write_bank(work / "dirs-2/grammar-drills/banks", "g.tense.txt", "Gg data dirs two");
    write_bank(work / "config/school", "h.tense.txt", "Hh configured");
    // A relative XDG folder would be taken from the current folder: these must never show.
    write_bank(work / "cwd/rel/grammar-drills/banks", "x.tense.txt", "Xx relative");
    fs::create_directories(work / "empty-config");
  }
  std::string at(const char* name) const { return (work / name).string(); }
  // An environment with no other place: every XDG folder in the scratch folder.
  std::string environment(const std::string& more) const {
    return "-u XDG_DATA_HOME -u XDG_DATA_DIRS HOME=" + quoted(work / "home") +
           " XDG_CONFIG_HOME=" + quoted(work / "empty-config") +
           " XDG_DATA_DIRS=" + quoted(work / "nowhere") + " " + more;
  }

  TempFolder work;
  const std::vector<std::string> titles = {
      "Aa given first",   "Bb given second",  "Cc of the data",
      "Dd home default",  "Ee XDG data home", "Ff data dirs one",
      "Gg data dirs two", "Hh configured",    "Xx relative"};
};

TEST(BankFolders, TheMenuListsTheBanksOfEachPlaceInOrder) {
  Places places;
  std::ofstream(places.work / "config/grammar-drills.conf") << "banks = school\n";
  fs::create_directory_symlink(places.work / "given-1", places.work / "link-to-given-1");
  fs::create_directories(places.work / "cwd/rel");
  fs::copy_file(fs::path(TEST_SOURCE_DIR) / "data" / "menu.pic", places.work / "data/menu.pic");
  struct Row {
    const char* what;
    std::string environment;  // after Places::environment's
    std::string options;
    std::string shown;
  };
  const std::string given = "--banks " + places.at("given-1") + " --banks " + places.at("given-2");
  const Row rows[] = {
      {"--banks twice, then the data home (HOME's)", "", given,
       "Aa given first\nBb given second\nDd home default\n"},
      {"--data's banks after --banks", "",
       "--data " + places.at("data") + " --banks " + places.at("given-2"),
       "Bb given second\nCc of the data\nDd home default\n"},
      {"XDG_DATA_HOME, then each XDG_DATA_DIRS folder",
       "XDG_DATA_HOME=" + places.at("xdg-home") + " XDG_DATA_DIRS=" + places.at("dirs-1") + ":" +
           places.at("dirs-2"),
       "", "Ee XDG data home\nFf data dirs one\nGg data dirs two\n"},
      {"an empty XDG_DATA_HOME is HOME's", "XDG_DATA_HOME=", "", "Dd home default\n"},
      {"a relative XDG_DATA_HOME is HOME's, a relative XDG_DATA_DIRS entry is skipped",
       "XDG_DATA_HOME=rel XDG_DATA_DIRS=rel:" + places.at("dirs-2"), "",
       "Dd home default\nGg data dirs two\n"},
      {"the configuration file's folder comes last, taken from the file's folder",
       "XDG_CONFIG_HOME=" + places.at("config") + " XDG_DATA_DIRS=" + places.at("dirs-1"),
       "--banks " + places.at("given-2"),
       "Bb given second\nDd home default\nFf data dirs one\nHh configured\n"},
      {"a folder named twice or by a link is listed once", "XDG_DATA_HOME=" + places.at("given-1"),
       "--banks " + places.at("given-1") + " --banks " + places.at("link-to-given-1") +
           " --banks " + places.at("given-1") + "/",
       "Aa given first\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Up from the first line wraps to the last: the list's foot, which shows every bank.
    const fs::path screen = places.work / "menu.txt";
    fs::remove(screen);
    const Ran ran =
        run_program(places.work, "menu", places.work / "cwd", places.environment(row.environment),
                    "key up\ndump " + screen.string() + "\n", row.options);
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(titles_shown(test_support::read_file(screen), places.titles), row.shown);
  }
}

// The words that run a program as a user without rights of its own, so that a folder shut
// to everyone stays shut to it: none unless the test runs as root, where every other file
// under `work` is opened to all first. No value when setpriv is missing.
std::optional<std::string> unprivileged_runner(const fs::path& work) {
  if (::geteuid() != 0) return "";
  if (std::system("command -v setpriv >/dev/null") != 0) return std::nullopt;
  for (const auto& entry : fs::recursive_directory_iterator(work)) {
    fs::permissions(entry.path(),
                    entry.is_directory()
                        ? fs::perms::all
                        : fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  }
  return "setpriv --reuid=20003 --regid=20003 --clear-groups";
}

// A folder that is there but cannot be read, or that lies in one, is told once on stderr
// however often it is named, and the rest listed.
TEST(BankFolders, AnUnreadableFolderIsToldOnce) {
  Places places;
  write_bank(places.work / "given-1/inner", "i.tense.txt", "Ii inner");
  const std::string inner = " --banks " + places.at("given-1") + "/inner";
  const std::string given = "--banks " + places.at("given-1") + inner + " --banks " +
                            places.at("given-2") + " --banks " + places.at("given-1") + inner;
  const std::optional<std::string> as_user = unprivileged_runner(places.work.path());
  if (!as_user) GTEST_SKIP() << "needs setpriv";
  fs::permissions(places.work / "given-1", fs::perms::none);
  const fs::path screen = places.work / "menu.txt";
  const Ran ran = run_program(places.work, "menu", places.work / "cwd", places.environment(""),
                              "dump " + screen.string() + "\n", given, *as_user);
  fs::permissions(places.work / "given-1", fs::perms::all);
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "menu: the bank folder " + places.at("given-1") +
                         " cannot be read: Permission denied\nmenu: the bank folder " +
                         places.at("given-1") + "/inner cannot be read: Permission denied\n");
  EXPECT_EQ(titles_shown(test_support::read_file(screen), places.titles),
            "Bb given second\nDd home default\n");
}

// The screen's rows, each trimmed of blanks and the frame's edges ('#', '|'), joined by one
// blank: a line wrapped on the screen reads whole again.
std::string rows_joined(const std::string& screen) {
  std::string text;
  for (std::size_t begin = 0; begin < screen.size();) {
    std::size_t end = screen.find('\n', begin);
    if (end == std::string::npos) end = screen.size();
    std::string row = screen.substr(begin, end - begin);
    const std::size_t first = row.find_first_not_of(" #|");
    row = first == std::string::npos ? ""
                                     : row.substr(first, row.find_last_not_of(" #|") - first + 1);
    if (!row.empty()) text += (text.empty() ? "" : " ") + row;
    begin = end + 1;
  }
  return text;
}

// A folder that is there but cannot be read is a line of the menu's list too; choosing it
// shows why, under a heading of its own, and a key comes back to the list.
TEST(BankFolders, AnUnreadableFolderIsShownInTheMenu) {
  Places places;
  const std::optional<std::string> as_user = unprivileged_runner(places.work.path());
  if (!as_user) GTEST_SKIP() << "needs setpriv";
  fs::permissions(places.work / "given-1", fs::perms::none);
  const fs::path list = places.work / "list.txt";
  const fs::path faults = places.work / "faults.txt";
  const fs::path back = places.work / "back.txt";
  // Up twice: from the first line to Leave, then to the line above it.
  const Ran ran = run_program(
      places.work, "menu", places.work / "cwd", places.environment(""),
      "key up\nkey up\ndump " + list.string() + "\nkey enter\ndump " + faults.string() +
          "\nkey space\ndump " + back.string() + "\n",
      "--banks " + places.at("given-1") + "/ --banks " + places.at("given-2"), *as_user);
  fs::permissions(places.work / "given-1", fs::perms::all);
  const std::string fault =
      "the bank folder " + places.at("given-1") + "/ cannot be read: Permission denied";
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "menu: " + fault + "\n");
  const std::string listed = rows_joined(test_support::read_file(list));
  EXPECT_NE(listed.find("3  Folder not used: given-1 4  Leave"), std::string::npos) << listed;
  const std::string shown = rows_joined(test_support::read_file(faults));
  EXPECT_NE(shown.find("This bank folder is not used: " + fault), std::string::npos) << shown;
  EXPECT_EQ(test_support::read_file(back), test_support::read_file(list));
}

// --banks names where banks are, never where the pictures are: the title is drawn from
// the program's own pictures as without it.
TEST(BankFolders, BanksFoldersLeaveThePicturesWhereTheyAre) {
  Places places;
  const fs::path screen = places.work / "title.png";
  const Ran ran =
      run_program(places.work, "tense", places.work / "cwd", places.environment(""),
                  "type y\ndump " + screen.string() + "\n",
                  "--banks " + places.at("given-1") + " --banks " + places.at("given-2"));
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out.rfind("picture tense.pic loaded\n", 0), 0u) << ran.out;
  rt::Screen shown;
  ASSERT_TRUE(rt::read_png(screen, shown));
  expect_screen_matches(shown, kGoldenDir / "tense_title.png");
}

}  // namespace
