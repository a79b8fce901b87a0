/*
 * Gathers the option folders, the XDG variables, HOME and the program's own data folder into one
 * BankPlaces, then returns those bank folders that exist together with the picture folder.
 */
#include "runtime/start/program_folders.h"

#include <cstdlib>
#include <utility>

#include "runtime/start/bank_folders.h"
#include "runtime/start/data_folder.h"

namespace rt {

ProgramFolders program_folders(const DrillOptions& options, const std::string& program) {
  // Worked out even when --data is given: the pictures then come from --data, but this folder
  // still joins the bank search.
  const std::filesystem::path own =
      choose_data_folder(data_folder_candidates(own_executable_folder()), program);
  BankPlaces places;
  places.given.assign(options.bank_folders.begin(), options.bank_folders.end());
  if (options.data_dir) places.data = *options.data_dir;
  places.xdg_data_home = std::getenv("XDG_DATA_HOME");
  places.home = std::getenv("HOME");
  places.xdg_data_dirs = std::getenv("XDG_DATA_DIRS");
  places.own_data = own;
  if (options.configured_bank_folder) places.configured = *options.configured_bank_folder;
  BankFolders banks = existing_bank_folders(bank_folder_candidates(places));
  return {options.data_dir ? std::filesystem::path(*options.data_dir) : own,
          std::move(banks.folders), std::move(banks.faults)};
}

}  // namespace rt
