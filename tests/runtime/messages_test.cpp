// Every line on standard error begins as the one routine writes it: no source of the
// programs writes there but messages.cpp.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Searches the program folders line by line for text that writes to standard error and gathers
// each hit as path, line number and line, so that one failing run lists them together. The search
// is plain text: a match inside a comment or a string counts too.
TEST(Messages, OnlyTheMessagesRoutineWritesStandardError) {
  const fs::path source(TEST_SOURCE_DIR);
  const fs::path writer = source / "runtime" / "core" / "messages.cpp";
  // The brackets and the space pick out stderr as a first argument, as in fprintf(stderr, ...), or
  // as a last one, as in fputs(text, stderr).
  constexpr std::array kWrites = {"std::cerr", "std::clog", "(stderr", " stderr)", "perror("};
  std::vector<std::string> found;
  // A folder that does not exist makes the iterator throw, which fails the test.
  for (const char* room : {"runtime", "teacher", "shell", "tense", "joiner", "menu", "web"}) {
    for (const auto& entry : fs::recursive_directory_iterator(source / room)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      if (fs::equivalent(entry.path(), writer)) continue;
      std::ifstream file(entry.path());
      std::string line;
      for (int number = 1; std::getline(file, line); ++number) {
        for (const char* write : kWrites) {
          if (line.find(write) != std::string::npos) {
            found.push_back(entry.path().lexically_relative(source).string() + ":" +
                            std::to_string(number) + ": " + line);
          }
        }
      }
    }
  }
  std::ostringstream listed;
  for (const std::string& each : found) listed << each << '\n';
  EXPECT_TRUE(found.empty()) << "standard error written outside runtime/core/messages.cpp:\n"
                             << listed.str();
}

}  // namespace
