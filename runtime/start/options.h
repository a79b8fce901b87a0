// The command line of both drills.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/window_options.h"

namespace rt {

struct DrillOptions {
  bool headless = false;
  std::optional<std::string> script;  // "-" is standard input
  std::optional<double> clock_seconds;
  std::optional<std::string> data_dir;
  std::vector<std::string> bank_folders;  // --banks, each given: where banks are looked for first
  // The `banks` folder of the configuration file, looked in last; never an option.
  std::optional<std::string> configured_bank_folder;
  std::optional<std::string> bank_file;     // a teacher's sentence bank instead of the built-in
  std::optional<std::string> results_file;  // the class results file a lesson appends to
  bool read_aloud = false;                  // each new sentence and question said as it shows
  WindowOptions window;
};

struct ParsedOptions {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  DrillOptions options;
  std::string error;  // one line, for Action::Error
};

// A time of day for --clock: a plain decimal number, 0 <= s < 86400; nothing otherwise.
std::optional<double> parse_clock_seconds(const std::string& text);

ParsedOptions parse_options(const std::vector<std::string>& args);
std::string usage_text(const std::string& program_name);
std::string version_text(const std::string& program_name);

}  // namespace rt
