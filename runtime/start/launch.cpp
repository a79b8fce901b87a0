#include "runtime/start/launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace rt {

bool is_plain_program_name(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.front() != '.' &&
         name.find('\0') == std::string_view::npos;
}

bool is_this_executable(const std::filesystem::path& folder, std::string_view name) {
  if (!is_plain_program_name(name)) return false;
  std::error_code error;
  // Both sides followed to the file itself: a link named menu beside a link named tense
  // is the same program, a copy of it is not.
  const bool same =
      std::filesystem::equivalent(folder / std::string(name), "/proc/self/exe", error);
  return !error && same;
}

std::string exec_program(const std::filesystem::path& folder, std::string_view name,
                         const std::vector<std::string>& arguments) {
  if (!is_plain_program_name(name)) return "not a plain program name";
  const std::filesystem::path path = folder / std::string(name);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error == std::errc::too_many_symbolic_link_levels) {
    return "a symbolic link loop: " + path.string();
  }
  if (error && error != std::errc::no_such_file_or_directory) {
    return "cannot look at " + path.string() + " (" + error.message() + ")";
  }
  if (!std::filesystem::exists(status)) return "no such program: " + path.string();
  if (std::filesystem::is_directory(status)) return "a folder, not a program: " + path.string();
  if (::access(path.c_str(), X_OK) != 0) {
    return "not executable: " + path.string() + " (" + std::strerror(errno) + ")";
  }
  std::fflush(nullptr);
  const std::string program = path.string();
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  return "cannot run " + program + " (" + std::strerror(errno) + ")";
}

}  // namespace rt
