#include "runtime/start/program_folders.h"

#include <string_view>
#include <system_error>

#include "runtime/start/data_folder.h"

namespace rt {

ProgramFolders program_folders(const DrillOptions& options, const std::string& program) {
  constexpr std::string_view kBankFolder = "banks";
  const std::filesystem::path own =
      choose_data_folder(data_folder_candidates(own_executable_folder()), program);
  ProgramFolders folders{options.data_dir ? std::filesystem::path(*options.data_dir) : own,
                         {own / kBankFolder}};
  if (options.data_dir) {
    const std::filesystem::path given = std::filesystem::path(*options.data_dir) / kBankFolder;
    std::error_code error;
    if (!std::filesystem::equivalent(given, folders.banks.front(), error)) {
      folders.banks.push_back(given);
    }
  }
  return folders;
}

}  // namespace rt
