// The menu's appearance on a folder of teacher's banks, in one process as the program loop
// runs it: the first menu (every bank listed afresh), then each return to the menu after a
// lesson (the same memory of the banks listed, as the loop's front end keeps it).
//   bank_list_bench BANKS_FOLDER DATA_FOLDER [RETURNS]
// Prints "first MS" and "return MS" (the median of the returns), in milliseconds.
#include <algorithm>
#include <any>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/menu_program.h"
#include "menu/suite.h"
#include "runtime/core/keys.h"
#include "runtime/headless/headless_console.h"

namespace {

// One run of the menu to its first key (Escape, which leaves), in milliseconds.
double menu_run_ms(const rt::DrillProgram& menu, rt::LessonFiles files,
                   const std::filesystem::path& data) {
  const auto start = std::chrono::steady_clock::now();
  rt::HeadlessConsole headless(12 * 3600.0, data);
  headless.backend.push_key(std::string(rt::kEscapeKey));
  const rt::FilesTaken taken = menu.take_files(files);
  try {
    taken.run(headless.console);
  } catch (const rt::ProgramExit&) {
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bank_list_bench BANKS_FOLDER DATA_FOLDER [RETURNS]\n");
    return 2;
  }
  const int returns = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
  const rt::DrillProgram menu = menu::menu_program(suite::lessons());
  rt::KeptAcrossRuns kept;
  rt::LessonFiles files;
  files.bank_folders = {argv[1]};
  files.kept = &kept;
  std::printf("first %.1f\n", menu_run_ms(menu, files, argv[2]));
  std::vector<double> times;
  for (int i = 0; i < returns; ++i) times.push_back(menu_run_ms(menu, files, argv[2]));
  std::sort(times.begin(), times.end());
  std::printf("return %.1f\n", times[times.size() / 2]);
  return 0;
}
