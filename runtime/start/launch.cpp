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
  const std::filesystem::path path = folder / std::string(name);
  if (std::filesystem::equivalent(path, "/proc/self/exe", error) && !error) return true;
  // A file replaced on disk leaves this process running the old one, which the kernel
  // names "PATH (deleted)"; the new file at PATH is this program still.
  constexpr std::string_view kReplaced = " (deleted)";
  std::string running = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (error || !running.ends_with(kReplaced)) return false;
  running.resize(running.size() - kReplaced.size());
  const bool same = std::filesystem::equivalent(path, running, error);
  return !error && same;
}

std::string why_not_startable(const std::filesystem::path& folder, std::string_view name) {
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
  return {};
}

std::string exec_program(const std::filesystem::path& folder, std::string_view name,
                         const std::vector<std::string>& arguments) {
  if (std::string why = why_not_startable(folder, name); !why.empty()) return why;
  const std::filesystem::path path = folder / std::string(name);
  std::fflush(nullptr);
  const std::string program = path.string();
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  return "cannot run " + program + " (" + std::strerror(errno) + ")";
}

}  // namespace rt
