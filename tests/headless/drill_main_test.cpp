// The command line of a drill, run in-process on its headless paths: options, the
// script from a file or standard input, the clock, the data folder and the hand-over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/start/options.h"
#include "runtime/start/program.h"
#include "support/temp_folder.h"

namespace {

using test_support::TempFolder;

// A tiny drill: loads its picture, prints a text and answers keys. Esc leaves for the
// menu, "r" restarts, "t" reports the clock, "x" asks for a program that is not allowed,
// "b" and "p" hand over to tense on a bank with an awkward name and a plain one.
void tiny_drill(rt::Console& console) {
  console.set_screen();
  // The folders below hold the file as DRILL.pic or drill.pic, so this spelling also tests that
  // case does not matter in the search. The event log repeats the name as it is asked for here.
  console.load_picture("drill.PIC");
  console.print_text("HELLO", true);
  // The loop has no way out of its own: a run ends when one of the console's calls does not come
  // back, as on a hand-over, a restart or the end of the script.
  for (;;) {
    const std::string key = console.poll_key();
    if (key.empty()) {
      // An empty key means that none is waiting, so the drill rests a step before it asks again.
      console.idle();
    } else if (key == "\x1b") {
      console.run_program("menu");
    } else if (key == "r") {
      console.restart_program();
    } else if (key == "x") {
      console.run_program("../menu");
    } else if (key == "b") {
      // The name holds a blank, a line feed, double quotes, an escape character and a backslash.
      // Printed raw, it would break the event over two lines, so the expected event shows it
      // quoted and escaped.
      console.run_program("tense", {"--bank", "/srv/sea side\n\"one\"\x1b[2J\\.tense.txt"});
    } else if (key == "p") {
      console.run_program("tense", {"--bank", "/srv/banks/sea_side-2.tense.txt"});
    } else if (key == "t") {
      // The cast drops the fraction: a clock started at 45296.5 is reported as 45296.
      std::cout << "clock " << static_cast<long>(console.timer_seconds()) << '\n';
    }
  }
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// drill_main with standard input from a string, output and error into strings.
Outcome run_main(std::vector<std::string> args, const std::string& input = "") {
  // The program name must go in before the pointers are taken below, because inserting moves the
  // strings and would leave those pointers stale.
  args.insert(args.begin(), "drill");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  // As for a real main, argv ends in a null pointer that argc does not count; the count passed
  // below is therefore args.size(), not argv.size().
  argv.push_back(nullptr);

  // The script is read from descriptor 0 itself: the input stands there in a file.
  std::FILE* in = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), in);
  // Rewinding also flushes the buffered text into the file and puts the descriptor's offset back
  // at 0. Without it a reader of descriptor 0 would start at the wrong place or find nothing.
  std::rewind(in);
  // Keeps the real standard input under another number, so that it can be put back after the run
  // and the next test is not left reading this file.
  const int old_in = ::dup(STDIN_FILENO);
  ::dup2(::fileno(in), STDIN_FILENO);
  std::ostringstream out;
  std::ostringstream err;
  // Swapping the buffers catches what is written through std::cout and std::cerr in this process;
  // output written straight to the descriptors would pass it by.
  auto* old_out = std::cout.rdbuf(out.rdbuf());
  auto* old_err = std::cerr.rdbuf(err.rdbuf());
  const int status =
      rt::drill_main(static_cast<int>(args.size()), argv.data(), {"drill", "A drill", tiny_drill});
  // The streams must get their own buffers back before this function returns, since out and err
  // are destroyed then and later output would go to dead buffers.
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old_err);
  ::dup2(old_in, STDIN_FILENO);
  ::close(old_in);
  std::fclose(in);
  return {status, out.str(), err.str()};
}

// One run of the drill and what it must give. Standard output is compared whole, so an extra or
// missing event fails the row; standard error is only searched for a part.
struct MainRow {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out;      // the whole of standard output
  std::string err_has;  // a part of standard error ("": not looked at)
};

void check(const MainRow& row) {
  SCOPED_TRACE(row.name);
  const Outcome outcome = run_main(row.args, row.input);
  EXPECT_EQ(outcome.status, row.status);
  EXPECT_EQ(outcome.out, row.out);
  if (!row.err_has.empty()) {
    // On failure the whole error text is printed, as the searched part alone would not show what
    // was said instead.
    EXPECT_NE(outcome.err.find(row.err_has), std::string::npos) << outcome.err;
  }
}

TEST(DrillMain, OptionsAndTheirErrors) {
  const std::string version = rt::version_text("drill");
  // The text is checked for its form first, name and three numbers, because the rows below use the
  // same function's result as their expected output and could not notice a malformed one.
  EXPECT_TRUE(std::regex_match(version, std::regex(R"(drill \(grammar-drills\) \d+\.\d+\.\d+\n)")))
      << version;
  // A faulty command line gives status 2 and a script that cannot be read gives 1, both with
  // nothing on standard output. The clock rows mark the range: -5 and 86400 are refused, as the
  // seconds of a day stop short of 86400.
  const std::vector<MainRow> rows = {
      {"version", {"--version"}, "", 0, version, ""},
      {"version wins over a window", {"--fullscreen", "--version"}, "", 0, version, ""},
      {"unknown option", {"--colour"}, "", 2, "", "unknown option '--colour'"},
      {"unknown option shows usage", {"-x"}, "", 2, "", "usage: drill"},
      {"stray word", {"--headless", "menu"}, "", 2, "", "unknown option 'menu'"},
      {"bad filter", {"--filter", "blurry"}, "", 2, "", "--filter"},
      {"filter without value", {"--filter"}, "", 2, "", "--filter"},
      {"clock not a number", {"--headless", "--clock", "noon"}, "", 2, "", "--clock"},
      {"clock past midnight", {"--headless", "--clock", "86400"}, "", 2, "", "--clock"},
      {"clock negative", {"--headless", "--clock", "-5"}, "", 2, "", "--clock"},
      {"clock without value", {"--headless", "--clock"}, "", 2, "", "--clock"},
      {"script without headless", {"--script", "-"}, "", 2, "", "--headless"},
      {"banks without a folder", {"--headless", "--banks"}, "", 2, "", "--banks needs a folder"},
      {"banks with an empty one", {"--banks="}, "", 2, "", "--banks needs a folder"},
      {"data without folder", {"--headless", "--data"}, "", 2, "", "--data"},
      {"flag with a value", {"--headless=yes"}, "", 2, "", "takes no value"},
      {"read-aloud is a flag", {"--headless", "--read-aloud=yes"}, "", 2, "", "takes no value"},
      {"missing script file",
       {"--headless", "--script", "/nonexistent/s.txt"},
       "",
       1,
       "",
       "cannot read script /nonexistent/s.txt"},
  };
  for (const MainRow& row : rows) check(row);
}

TEST(DrillMain, HelpGoesToStandardOutput) {
  const Outcome outcome = run_main({"--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  for (const char* option : {"--headless", "--script FILE|-", "--clock SECONDS", "--data DIR",
                             "--banks DIR", "--fullscreen", "--no-aspect", "--filter",
                             "--integer-scale", "--mute", "--read-aloud", "--help", "--version"}) {
    // Only the presence of each option is tested, so the help may be reworded or reordered freely,
    // but an option dropped from it fails here.
    EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
  }
}

TEST(DrillMain, HeadlessRunsFromAScript) {
  TempFolder data;
  // This content is accepted as a picture, while the five bytes of "short" below are not. Together
  // with the empty folder that covers loaded, unreadable and missing.
  data.write("DRILL.pic", std::string(16384, '\x55'));
  TempFolder empty;
  TempFolder bad;
  bad.write("drill.pic", "short");
  TempFolder scripts;
  // The comment line counts as a turn too: the row that runs this file expects "ready" twice, once
  // for "# leave" and once for "key esc".
  const auto script = scripts.write("s.txt", "# leave\nkey esc\n");
  const std::string picture_missing = "picture drill.PIC missing\n";
  const std::string picture_loaded = "picture drill.PIC loaded\n";
  // "ready" stands once for each time the drill wants a key and a script is there to ask. So "type
  // t" gives ready, the clock line, ready again and then the end of the script, while a run
  // without a script ends with no "ready" at all.
  const std::vector<MainRow> rows = {
      {"esc leaves for the menu",
       {"--headless", "--script", "-", "--data", empty.path()},
       "key esc\n",
       0,
       picture_missing + "ready\nrun menu\n",
       "the picture drill.PIC cannot be shown: not found in"},
      {"an unreadable picture is told",
       {"--headless", "--script", "-", "--data", bad.path()},
       "key esc\n",
       0,
       "picture drill.PIC unreadable\nready\nrun menu\n",
       "drill.pic: not a picture file"},
      {"no script ends at the first key wanted",
       {"--headless", "--data", empty.path()},
       "key esc\n",
       0,
       picture_missing + "end of script\n",
       ""},
      {"script used up",
       {"--headless", "--script=-", "--data=" + empty.path().string()},
       "",
       0,
       picture_missing + "ready\nend of script\n",
       ""},
      {"script from a file",
       {"--headless", "--script", script.string(), "--data", data.path()},
       "key enter\n",
       0,
       picture_loaded + "ready\nready\nrun menu\n",
       ""},
      {"restart runs the drill again",
       {"--headless", "--script", "-", "--data", data.path()},
       "type r\nkey esc\n",
       0,
       picture_loaded + "ready\nrestart\n" + picture_loaded + "ready\nrun menu\n",
       ""},
      {"quit",
       {"--headless", "--script", "-", "--data", data.path()},
       "quit\nkey esc\n",
       0,
       picture_loaded + "ready\n",
       ""},
      {"the clock starts where asked",
       {"--headless", "--script", "-", "--clock", "45296.5", "--data", data.path()},
       "type t\n",
       0,
       picture_loaded + "ready\nclock 45296\nready\nend of script\n",
       ""},
      {"window options are no matter headless",
       {"--headless", "--mute", "--fullscreen", "--filter", "nearest", "--script", "-", "--data",
        data.path()},
       "key esc\n",
       0,
       picture_loaded + "ready\nrun menu\n",
       ""},
      {"a program outside the folder is refused",
       {"--headless", "--script", "-", "--data", data.path()},
       "type x\n",
       0,
       picture_loaded + "ready\n",
       "drill: cannot start ../menu"},
      {"a bank path with a blank, a line end, quotes and an escape is one quoted word",
       {"--headless", "--script", "-", "--data", data.path()},
       "type b\n",
       0,
       picture_loaded +
           "ready\nrun tense --bank \"/srv/sea side\\n\\\"one\\\"\\x1b[2J\\\\.tense.txt\"\n",
       ""},
      {"a plain bank path stays as it is",
       {"--headless", "--script", "-", "--data", data.path()},
       "type p\n",
       0,
       picture_loaded + "ready\nrun tense --bank /srv/banks/sea_side-2.tense.txt\n",
       ""},
      {"a data folder that is not there",
       {"--headless", "--script", "-", "--data", "/nonexistent/pictures"},
       "key esc\n",
       0,
       picture_missing + "ready\nrun menu\n",
       "/nonexistent/pictures"},
  };
  for (const MainRow& row : rows) check(row);
}

TEST(DrillMain, NoWindowIsOneLineAndStatusOne) {
  ::setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
  // Without --headless the drill takes the window path, and the made-up driver name set above
  // makes SDL fail there, with or without a display on the machine.
  const Outcome outcome = run_main({"--mute"});
  ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, "");
  // rfind with position 0 matches only at the very start, so this is a prefix test. What follows
  // the prefix is left open, as the reason's wording is not the drill's own.
  EXPECT_EQ(outcome.err.rfind("drill: cannot open a window: ", 0), 0u) << outcome.err;
  // Exactly one line end: the failure is told once, without the usage text that a wrong option
  // brings.
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
}

}  // namespace
