// Finding the data folder and handing over to the menu program.
#include "runtime/start/launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime/start/data_folder.h"
#include "support/temp_folder.h"

namespace {

using test_support::TempFolder;

// The match on the picture's name ignores case: `Tense.PIC` counts for `tense`. The empty folder
// that comes first is passed over, and of the two that hold the picture the earlier one wins.
TEST(DataFolder, FirstFolderThatHoldsThePictureElseFirstThatExists) {
  TempFolder beside;
  TempFolder shared;
  TempFolder installed;
  const auto missing = beside / "no-such-folder";
  shared.write("Tense.PIC", "x");
  installed.write("tense.pic", "x");

  EXPECT_EQ(rt::choose_data_folder({beside.path(), shared.path(), installed.path()}, "tense"),
            shared.path());
  beside.write("tense.pic", "x");
  EXPECT_EQ(rt::choose_data_folder({beside.path(), shared.path()}, "tense"), beside.path());
  // No folder holds a picture for `joiner`, so existence decides and the missing folder is
  // skipped.
  EXPECT_EQ(rt::choose_data_folder({missing, shared.path()}, "joiner"), shared.path());
  // With nothing on disk to choose, the result is still a path, the missing one, and not an error.
  EXPECT_EQ(rt::choose_data_folder({missing}, "joiner"), missing);
}

TEST(DataFolder, CandidatesInOrder) {
  const auto candidates = rt::data_folder_candidates(std::filesystem::path("/opt/drills/bin"));
  ASSERT_EQ(candidates.size(), 4u);
  EXPECT_EQ(candidates[0], "/opt/drills/bin");
  EXPECT_EQ(candidates[1], "/opt/drills/share/grammar-drills");
  // From the private folder of the install layout, libexec/grammar-drills.
  EXPECT_EQ(
      rt::data_folder_candidates(std::filesystem::path("/opt/drills/libexec/grammar-drills"))[2],
      "/opt/drills/share/grammar-drills");
  // Without an executable's folder to start from, one candidate is left instead of four.
  EXPECT_EQ(rt::data_folder_candidates(std::nullopt).size(), 1u);
}

// Holds only while the test binary is named `headless_tests`, since the folder is recognised by
// that file.
TEST(DataFolder, OwnExecutableFolderHoldsThisTest) {
  const auto folder = rt::own_executable_folder();
  ASSERT_TRUE(folder);
  EXPECT_TRUE(std::filesystem::exists(*folder / "headless_tests"));
}

TEST(Launch, OnlyPlainNamesMayBeStarted) {
  // The last name is built with an explicit length of 5, because a plain literal would end at the
  // zero byte and test `me` instead.
  const std::vector<std::pair<std::string, bool>> rows = {
      {"menu", true},     {"menu2", true},     {"", false},
      {"../menu", false}, {"/bin/sh", false},  {".menu", false},
      {"..", false},      {"sub/menu", false}, {std::string("me\0nu", 5), false},
  };
  for (const auto& [name, plain] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(rt::is_plain_program_name(name), plain);
  }
}

// What counts is the file a name leads to, not its content: links to the running binary match,
// even through a second link, while a byte-for-byte copy does not.
TEST(Launch, OnlyThisVeryExecutableIsStartedInsideTheProcess) {
  TempFolder folder;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe");
  std::filesystem::create_symlink(executable, folder / "menu");
  std::filesystem::create_symlink("menu", folder / "tense");  // a link to a link
  std::filesystem::copy_file(executable, folder / "copy");
  const auto script = folder.write("own-menu", "#!/bin/sh\nexit 0\n");
  ::chmod(script.c_str(), 0755);
  std::filesystem::create_symlink(folder / "absent", folder / "dangling");

  const std::vector<std::pair<std::string, bool>> rows = {
      {"menu", true},      {"tense", true},   {"copy", false},    {"own-menu", false},
      {"dangling", false}, {"absent", false}, {"../menu", false}, {"", false},
  };
  for (const auto& [name, same] : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(rt::is_this_executable(folder.path(), name), same);
  }
}

// `exec_program` returns only when it fails, with the reason as text; a call that succeeded here
// would replace the test process itself.
TEST(Launch, ReasonsWhenTheMenuCannotStart) {
  TempFolder folder;
  folder.write("menu", "#!/bin/sh\nexit 0\n");  // not executable yet
  std::filesystem::create_directory(folder / "folder");

  EXPECT_NE(rt::exec_program(folder.path(), "absent").find("no such program"), std::string::npos);
  EXPECT_NE(rt::exec_program(folder.path(), "menu").find("not executable"), std::string::npos);
  EXPECT_NE(rt::exec_program(folder.path(), "folder").find("folder"), std::string::npos);
  EXPECT_NE(rt::exec_program(folder.path(), "../menu").find("not a plain"), std::string::npos);
  // The link names itself, so resolving it never reaches a file.
  std::filesystem::create_symlink("loop", folder / "loop");
  EXPECT_EQ(rt::exec_program(folder.path(), "loop"),
            "a symbolic link loop: " + (folder / "loop").string());
}

TEST(Launch, StartsTheProgramFromTheGivenFolderWithItsPathAsArgvZero) {
  TempFolder folder;
  // The script tells the outcomes apart by exit code: 7 when `$0` is the full path in the given
  // folder, 3 when it is anything else.
  const auto menu = folder.write(
      "menu", "#!/bin/sh\n[ \"$0\" = \"" + (folder / "menu").string() + "\" ] && exit 7\nexit 3\n");
  ::chmod(menu.c_str(), 0755);

  // The exec happens in a child, as it would otherwise end the test run. If it fails, `_exit`
  // gives 99 and leaves without running the exit handlers inherited from the parent.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    rt::exec_program(folder.path(), "menu");
    ::_exit(99);  // exec failed
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
