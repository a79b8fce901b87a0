// Handing over to another program: the lesson menu, started from beside the drill, and
// the drill started from beside the menu.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A plain program name: not empty, no '/', not starting with '.' (no way out of the
// drill's own folder, no hidden files).
bool is_plain_program_name(std::string_view name);

// Whether folder/name is the file this process runs from, whatever links lead to it: then
// that program can be started inside this process. A missing or other file is not; the
// file that replaced ours at its path (a package upgrade) still is.
bool is_this_executable(const std::filesystem::path& folder, std::string_view name);

// Why folder/name cannot be started by exec_program, or "" when it can be tried.
std::string why_not_startable(const std::filesystem::path& folder, std::string_view name);

// Replaces this process with folder/name (argv[0] its path, then the arguments). Returns
// only when that cannot be done, with the reason.
std::string exec_program(const std::filesystem::path& folder, std::string_view name,
                         const std::vector<std::string>& arguments = {});

}  // namespace rt
