// Where a drill finds its title picture, and where its own executable lies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// The folder of the running program's executable (from /proc/self/exe).
std::optional<std::filesystem::path> own_executable_folder();

// The folders tried when no --data is given, in order: beside the program,
// ../share/grammar-drills from it, the installed pictures as seen from the installed
// program (an install moved as a whole), the folder compiled in at install.
std::vector<std::filesystem::path> data_folder_candidates(
    const std::optional<std::filesystem::path>& executable_folder);

// The first candidate that holds the drill's picture (NAME.pic in any case); failing
// that, the first one that exists; failing that, the first one. Empty for no candidates.
std::filesystem::path choose_data_folder(const std::vector<std::filesystem::path>& candidates,
                                         const std::string& program_name);

}  // namespace rt
