// Bad inputs that only the real programs can show: a data folder that is not there, no
// `menu` beside the program in a window, a clock one second before midnight and a flood
// of keys from a script. Each row runs the built program and checks what it prints on
// stdout (the events, or the screen read back) and on stderr, and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bad_inputs/drill_player.h"

namespace bad_inputs {
namespace {

namespace fs = std::filesystem;

// Exit status with which escape_in_window.sh reports that it cannot run here. check_rows takes it
// as a skip only for rows marked as window rows; from any other row it is a failure.
constexpr int kSkipped = 77;

// What one shell command left behind. The status stays -1 when the shell could not be started or
// did not exit normally, and no row expects -1, so such a run fails its row.
struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

using test_support::read_file;

// Paths here hold no quote marks: the temporary folder and the build tree.
std::string shell_quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs a shell command with the given standard input; stderr is kept apart.
Ran run(const std::string& command, const std::string& input, const TempFolder& work) {
  // Both streams go through files, so this process only has to read one pipe and cannot block
  // against a child that is waiting on another. The same two names are used again for each run, so
  // a row must not keep files called stdin or stderr directly in the work folder.
  const fs::path in = work.path() / "stdin", err = work.path() / "stderr";
  work.write("stdin", input);
  Ran ran;
  // The parentheses make the two redirections cover the whole command, even a list such as "a; b |
  // c". A redirection inside the row, such as >/dev/full or 0<&-, is applied later and wins for
  // its own program.
  std::FILE* pipe =
      ::popen(("(" + command + ") <" + shell_quoted(in) + " 2>" + shell_quoted(err)).c_str(), "r");
  if (pipe == nullptr) return ran;
  char buffer[4096];
  // Appending by length keeps NUL bytes. Reading goes on to the end of the stream before pclose,
  // so the command is not cut off while it still has output to write.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    ran.out.append(buffer, n);
  // This is the shell's status, hence that of the last command in the row: with "drill | head -n
  // 1" it is head's, with "drill; cat file" it is cat's. A program killed by a signal under the
  // shell shows as a number above 128, not as -1.
  const int wait_status = ::pclose(pipe);
  ran.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  // Read only after pclose, when the shell has ended and its messages are in the file.
  ran.err = read_file(err);
  return ran;
}

fs::path program(const char* name) { return fs::path(TEST_BIN_DIR) / name; }

fs::path lesson_script(const char* drill) {
  return fs::path(TEST_SOURCE_DIR) / "tests" / "lessons" / (std::string(drill) + ".script");
}

// The last `length` characters, or the whole text if it is shorter: 100 characters with length 10
// give substr(90). Length 0 gives an empty string, since substr may start exactly at the end.
std::string tail_of(const std::string& text, std::size_t length) {
  return text.substr(text.size() > length ? text.size() - length : 0);
}

// One command and what it must leave. The rows are filled in by position, so a new field belongs
// at the end, and a row that expects a status other than 0 has to spell out `window` before it.
struct CommandRow {
  std::string name;
  std::string command;
  std::string script;  // standard input
  // Only this many characters from the end are compared, so an empty text leaves stdout unchecked.
  // A leading newline, as in "\nrun menu\n", makes sure the last line is exactly that and not just
  // the end of a longer one.
  std::string sees;    // on stdout: its last lines
  std::string says;    // all of stderr
  // Lets the row be skipped, with a note on stdout, when its script exits with kSkipped.
  bool window = false;
  int status = 0;
};

// Builds the folders the rows need and returns the rows as plain strings, so `work` must outlive
// their use. Call it once for a fresh folder: copy_file and create_symlink throw if the target is
// already there.
std::vector<CommandRow> command_rows(const TempFolder& work) {
  // Only named, never created.
  const fs::path nowhere = work.path() / "nowhere";
  const fs::path empty = work.path() / "empty";
  fs::create_directory(empty);
  // A copy of the program alone in a folder (with the window module it loads from beside
  // itself): no `menu` beside it.
  const fs::path alone = work.path() / "alone";
  fs::create_directory(alone);
  fs::copy_file(program("tense"), alone / "tense");
  fs::copy_file(program("grammar-drills-window.so"), alone / "grammar-drills-window.so");
  // The message holds the full path, which shows that menu is looked for beside the program and
  // not in the current folder.
  const std::string no_menu =
      "tense: cannot start menu: no such program: " + (alone / "menu").string() + "\n";
  // Written by the drill on the script's `dump` line and read back by sed in the same row, once
  // the drill has ended well.
  const std::string dump = (work.path() / "screen.txt").string();
  // Another copy whose `menu` beside it is a link to itself.
  const fs::path looped = work.path() / "looped";
  fs::create_directory(looped);
  fs::copy_file(program("tense"), looped / "tense");
  fs::copy_file(program("grammar-drills-window.so"), looped / "grammar-drills-window.so");
  // The target is relative to the link's own folder, so looped/menu leads back to itself and
  // resolving it fails as a loop, not as a missing file.
  fs::create_symlink("menu", looped / "menu");
  const std::string no_display =
      "tense: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";

  // Clock values are seconds since midnight: 36000 is ten o'clock, 86399 is 24 * 3600 - 1. In the
  // row of 500 keys the prompt takes 26 of the 40 columns, so 14 letters fit; the blank rows below
  // show that the other 486 did not spill over. Rows that expect one picture message compare all
  // of stderr, so a second telling would fail them.
  return {
      {"--data pointing nowhere",
       shell_quoted(program("tense")) + " --headless --clock 36000 --script - --data " +
           shell_quoted(nowhere),
       "key esc\n", "picture tense.pic missing\nready\nrun menu\n",
       "tense: the picture tense.pic cannot be shown: no folder " + nowhere.string() + "\n"},
      {"a whole lesson with --data pointing nowhere: the picture is told once, not at each showing",
       shell_quoted(program("tense")) + " --headless --clock 36000 --data " +
           shell_quoted(nowhere) + " --script " + shell_quoted(lesson_script("tense")),
       "", "\nrun menu\n",
       "tense: the picture tense.pic cannot be shown: no folder " + nowhere.string() + "\n"},
      {"--data pointing to an empty folder",
       shell_quoted(program("joiner")) + " --headless --clock 36000 --script - --data " +
           shell_quoted(empty),
       "key esc\n", "picture joiner.PIC missing\nready\nrun menu\n",
       "joiner: the picture joiner.PIC cannot be shown: not found in " + empty.string() + "\n"},
      {"Escape at the first prompt in the headless mode: run menu, whether menu exists or not",
       shell_quoted(alone / "tense") + " --headless --clock 36000 --script - --data " +
           shell_quoted(shipped_data()),
       "key esc\n", "picture tense.pic loaded\nready\nrun menu\n", ""},
      {"tense whole lesson from one second before midnight",
       shell_quoted(program("tense")) + " --headless --clock 86399 --script " +
           shell_quoted(lesson_script("tense")),
       "", "\nrun menu\n", ""},
      {"joiner whole lesson from one second before midnight",
       shell_quoted(program("joiner")) + " --headless --clock 86399 --script " +
           shell_quoted(lesson_script("joiner")),
       "", "\nrun menu\n", ""},
      {"500 keys queued at once at the first-name prompt",
       shell_quoted(program("tense")) +
           " --headless --clock 36000 --script - >/dev/null && sed -n 10,14p " + shell_quoted(dump),
       "type n\nkey enter\ntype " + std::string(500, 'a') + "\nkey enter\ndump " + dump +
           "\nkey esc\n",
       " What is your first name? aaaaaaaaaaaaaa\n" + std::string(40, ' ') + "\n" +
           std::string(40, ' ') + "\n" + std::string(40, ' ') + "\n" +
           " And your last name?                    \n",
       ""},
      {"no menu beside the program, in a window",
       shell_quoted(fs::path(TEST_SOURCE_DIR) / "tests/bad_inputs/escape_in_window.sh") + " " +
           shell_quoted(alone / "tense") + " --mute --data " + shell_quoted(shipped_data()),
       "", "", no_menu, true},
      {"picture missing and no menu, in a window",
       shell_quoted(fs::path(TEST_SOURCE_DIR) / "tests/bad_inputs/escape_in_window.sh") + " " +
           shell_quoted(alone / "tense") + " --mute --data " + shell_quoted(empty),
       "", "",
       "tense: the picture tense.pic cannot be shown: not found in " + empty.string() + "\n" +
           no_menu,
       true},
      {"a menu beside the program that is a symbolic link loop, in a window",
       shell_quoted(fs::path(TEST_SOURCE_DIR) / "tests/bad_inputs/escape_in_window.sh") + " " +
           shell_quoted(looped / "tense") + " --mute --data " + shell_quoted(shipped_data()),
       "", "",
       "tense: cannot start menu: a symbolic link loop: " + (looped / "menu").string() + "\n",
       true},
      {"an empty DISPLAY, as an unset one",
       "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY= " + shell_quoted(program("tense")) +
           " --mute",
       "", "", no_display, false, 1},
      {"no DISPLAY at all",
       "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + shell_quoted(program("tense")) +
           " --mute",
       "", "", no_display, false, 1},
  };
}

// Standard streams closed or full, scripts that are no scripts, and dumps that must not
// reach what their names do not plainly say.
std::vector<CommandRow> stream_and_dump_rows(const TempFolder& work) {
  // The same layout as in command_rows, built anew because each test has a work folder of its own.
  const fs::path alone = work.path() / "alone";
  fs::create_directory(alone);
  fs::copy_file(program("tense"), alone / "tense");
  fs::copy_file(program("grammar-drills-window.so"), alone / "grammar-drills-window.so");
  const fs::path empty = work.path() / "empty";
  fs::create_directory(empty);
  // The common start of the commands; a row adds its own --script and redirections. The data
  // folder is the shipped one, so the picture loads and stderr holds only what the row is about.
  const std::string headless = shell_quoted(program("tense")) +
                               " --headless --clock 36000 --data " + shell_quoted(shipped_data());
  const std::string loaded = "picture tense.pic loaded\n";
  // Filled by the row's own printf just before the drill runs. If the dump name were cut at its
  // NUL, it would name this very file, and cat would no longer print "keep me".
  const fs::path keep = work.path() / "keep.conf";
  const fs::path old = work.path() / "old";
  fs::create_directory(old);
  // A stream or script that cannot be used ends the drill with status 1, while a refused dump is
  // only reported and the script goes on to Escape. Where another command follows the drill, the
  // status is that command's, so the texts carry the check; `|| true` is there because grep exits
  // with 1 when it counts 0. The long line is 5 + 70000 = 70005 bytes, over the limit of 65536.
  std::vector<CommandRow> rows = {
      {"standard output on a full device", headless + " --script - >/dev/full", "key esc\n", "",
       "tense: cannot write the events: No space left on device\n", false, 1},
      {"standard output on a full device, no script: told at the end", headless + " >/dev/full", "",
       "", "tense: cannot write the events: No space left on device\n", false, 1},
      {"standard output closed at the start", headless + " --script - >&-", "key esc\n", "",
       "tense: standard output is closed: the headless mode writes its events there\n", false, 1},
      {"a closed pipe ends the run quietly",
       headless + " --script " + shell_quoted(lesson_script("tense")) + " | head -n 1", "", loaded,
       ""},
      {"standard input closed, the script from standard input", headless + " --script - 0<&-", "",
       loaded + "ready\nend of script\n", ""},
      {"standard error closed, in a window",
       "CLOSED_STREAMS=2 " +
           shell_quoted(fs::path(TEST_SOURCE_DIR) / "tests/bad_inputs/escape_in_window.sh") + " " +
           shell_quoted(alone / "tense") + " --mute --data " + shell_quoted(empty),
       "", "", "", true},
      {"a script line beyond 64 KiB", headless + " --script -",
       "type " + std::string(70000, 'a') + "\nkey esc\n", loaded + "ready\n",
       "tense: script line 1 is longer than 65536 bytes\n", false, 1},
      {"a line of a million zero bytes, as from /dev/zero",
       "head -c 1000000 /dev/zero | " + headless + " --script -", "", loaded + "ready\n",
       "tense: script line 1 is longer than 65536 bytes\n", false, 1},
      {"a folder as the script", headless + " --script " + shell_quoted(empty), "", "",
       "tense: cannot read script " + empty.string() + ": it is a folder\n", false, 1},
      {"a script that cannot be read", headless + " --script /proc/self/mem", "",
       loaded + "ready\n", "tense: cannot read script /proc/self/mem: Input/output error\n", false,
       1},
      {"a NUL in a dump name",
       "printf 'keep me\\n' >" + shell_quoted(keep) + "; " + headless + " --script -; cat " +
           shell_quoted(keep),
       "dump " + keep.string() + std::string(1, '\0') + ".txt\nkey esc\n", "run menu\nkeep me\n",
       "tense: script line 1: a dump name holds a control character\n"},
      {"an escape character in a dump name",
       headless + " --script -; ls " + shell_quoted(work.path()) + " | grep -c dumped || true",
       "dump " + (work.path() / "dumped\x1b[2J.txt").string() + "\nkey esc\n", "run menu\n0\n",
       "tense: script line 1: a dump name holds a control character\n"},
  };
  // A dump over a link to a file: the file takes the dump, the link stays.
  const fs::path linked = work.path() / "linked";
  fs::create_directory(linked);
  fs::create_symlink("screen.txt", linked / "link.txt");
  // The expected lines come from the three commands after the drill. readlink shows the link is
  // still a link, 1025 bytes are 25 rows of 40 characters and a newline each, and the count of 2
  // is the link and its file, with no temporary file left over; ls -A would list a hidden one too.
  rows.push_back({"a dump over a link to a file",
                  "echo old >" + shell_quoted(linked / "screen.txt") + "; " + headless +
                      " --script -; readlink " + shell_quoted(linked / "link.txt") + "; wc -c <" +
                      shell_quoted(linked / "screen.txt") + "; ls -A " + shell_quoted(linked) +
                      " | wc -l",
                  "dump " + (linked / "link.txt").string() + "\nkey esc\n",
                  "run menu\nscreen.txt\n1025\n2\n", ""});
  // A dump over a link to a device that takes nothing, and a dump that the file size
  // limit cuts short: the link and the old dump stay as they were.
  for (const char* form : {"png", "pic", "txt"}) {
    const fs::path link = work.path() / (std::string("full.") + form);
    // The link's own name has a proper ending for each form, so the refusal has to come from what
    // the link leads to.
    fs::create_symlink("/dev/full", link);
    rows.push_back(
        {std::string("a dump over a link to /dev/full, .") + form,
         headless + " --script -; readlink " + shell_quoted(link),
         "dump " + link.string() + "\nkey esc\n", "run menu\n/dev/full\n",
         "tense: script line 1: cannot write '" + link.string() + "': not a regular file\n"});
    // A folder for each form, so that the count of 1 at the end of the row means the old dump
    // alone, with nothing half-written beside it.
    const fs::path folder = old / form;
    fs::create_directory(folder);
    const fs::path kept = folder / (std::string("screen.") + form);
    // Ignoring XFSZ is inherited by the drill, so a write past the limit fails with "File too
    // large" instead of killing it. The limit is one block of 512 or 1024 bytes, depending on the
    // shell, and even the text dump has 1025. It ends with the row's own shell, but also covers
    // the stderr file, so messages must stay short.
    rows.push_back(
        {std::string("a dump cut short by the file size limit, .") + form,
         "printf 'old dump\\n' >" + shell_quoted(kept) + "; trap '' XFSZ; ulimit -f 1; " +
             headless + " --script -; cat " + shell_quoted(kept) + "; ls -A " +
             shell_quoted(folder) + " | wc -l",
         "dump " + kept.string() + "\nkey esc\n", "run menu\nold dump\n1\n",
         "tense: script line 1: cannot write '" + kept.string() + "': File too large\n"});
  }
  return rows;
}

// Runs the rows in order in one work folder. The checks are EXPECTs, so a failing row does not
// keep the later ones from running.
void check_rows(const std::vector<CommandRow>& rows, const TempFolder& work) {
  for (const CommandRow& row : rows) {
    const Ran ran = run(row.command, row.script, work);
    SCOPED_TRACE(row.name + "\n$ " + row.command);
    // The status must be tested before the checks below, since a skipped run has none of the
    // expected output.
    if (row.window && ran.status == kSkipped) {
      std::printf("skipped in a window (no Xvfb or xdotool): %s\n", row.name.c_str());
      continue;
    }
    EXPECT_EQ(ran.status, row.status);
    EXPECT_EQ(tail_of(ran.out, row.sees.size()), row.sees);
    // The whole of stderr must match, so an extra warning fails the row as much as a missing one.
    EXPECT_EQ(ran.err, row.says);
  }
}

TEST(BadInputsOnTheCommandLine, BrokenStreamsScriptsAndDumpsEndAsTheySay) {
  if (!fs::exists(program("tense"))) GTEST_SKIP() << program("tense") << " is not built";
  TempFolder work;
  // The folders and links are made while the rows are built, before the first command runs.
  check_rows(stream_and_dump_rows(work), work);
}

// An option the program does not take is refused as an unknown one is: status 2, the
// reason first, then the usage; never ignored, not even for a file that is not there.
TEST(BadInputsOnTheCommandLine, AnOptionTheProgramDoesNotTakeIsRefused) {
  struct Row {
    const char* name;
    std::string command;
    std::string first_line;
  };
  TempFolder work;
  // Never created. The expected first line speaks of the option, so the refusal has to come before
  // the file is looked for.
  const std::string missing = shell_quoted(work.path() / "missing.tense.txt");
  // Both programs answer under the name "menu", so the two rows expect the same line.
  const Row rows[] = {
      {"menu --bank", shell_quoted(program("menu")) + " --headless --bank " + missing,
       "menu: takes no --bank: it lists the banks it finds; tense and joiner take --bank"},
      {"grammar-drills --bank",
       shell_quoted(program("grammar-drills")) + " --headless --bank " + missing,
       "menu: takes no --bank: it lists the banks it finds; tense and joiner take --bank"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Ran ran = run(row.command, "key esc\n", work);
    EXPECT_EQ(ran.status, 2);
    // Nothing on stdout, not even "ready": the option is refused before the run starts.
    EXPECT_EQ(ran.out, "");
    // Without a newline, find gives npos and substr takes the whole text, so a lone line still
    // compares properly.
    EXPECT_EQ(ran.err.substr(0, ran.err.find('\n')), row.first_line);
    EXPECT_NE(ran.err.find("usage: "), std::string::npos) << ran.err;
  }
}

TEST(BadInputsOnTheCommandLine, EveryRowEndsWellAndSaysWhy) {
  for (const char* drill : {"tense", "joiner"}) {
    // The rows use both drills, so one that is not built skips the whole test, not just its own
    // rows.
    if (!fs::exists(program(drill))) GTEST_SKIP() << program(drill) << " is not built";
  }
  TempFolder work;
  check_rows(command_rows(work), work);
}

}  // namespace
}  // namespace bad_inputs
