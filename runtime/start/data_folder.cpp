/*
 * Builds the list of folders that may hold the title pictures, starting from where the executable
 * lies, and picks one of them. The picture itself decides first, and mere existence of a folder
 * only after that.
 */
#include "runtime/start/data_folder.h"

#include <system_error>

#include "runtime/core/picture.h"

#ifndef DRILLS_DATA_FROM_PROGRAMS
#define DRILLS_DATA_FROM_PROGRAMS "../../share/grammar-drills"
#endif
#ifndef DRILLS_DATA_INSTALL_DIR
#define DRILLS_DATA_INSTALL_DIR "/usr/local/share/grammar-drills"
#endif

namespace rt {

std::optional<std::filesystem::path> own_executable_folder() {
  std::error_code error;
  // Only the parent is used, so a " (deleted)" that the kernel adds to the file name does no harm.
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || executable.empty()) return std::nullopt;
  return executable.parent_path();
}

std::vector<std::filesystem::path> data_folder_candidates(
    const std::optional<std::filesystem::path>& executable_folder) {
  std::vector<std::filesystem::path> candidates;
  if (executable_folder) {
    candidates.push_back(*executable_folder);
    // Normalised as text, without the disk: /opt/bin/../share/grammar-drills becomes
    // /opt/share/grammar-drills.
    candidates.push_back(
        (*executable_folder / ".." / "share" / "grammar-drills").lexically_normal());
    candidates.push_back((*executable_folder / DRILLS_DATA_FROM_PROGRAMS).lexically_normal());
  }
  candidates.emplace_back(DRILLS_DATA_INSTALL_DIR);
  return candidates;
}

std::filesystem::path choose_data_folder(const std::vector<std::filesystem::path>& candidates,
                                         const std::string& program_name) {
  // A full pass of its own, so a later folder with the picture wins over an earlier one without
  // it.
  for (const auto& folder : candidates) {
    if (find_file_ignoring_case(folder, program_name + ".pic")) return folder;
  }
  for (const auto& folder : candidates) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder;
  }
  return candidates.empty() ? std::filesystem::path{} : candidates.front();
}

}  // namespace rt
