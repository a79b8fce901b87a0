// Where a program started from the command line finds its pictures and the teacher's banks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/suite_program.h"
#include "runtime/start/options.h"

namespace rt {

// Where a program's pictures are, and the folders the menu looks for bank files in.
struct ProgramFolders {
  std::filesystem::path data;
  std::vector<std::filesystem::path> banks;  // in search order, each there and once
  std::vector<BankFolderFault> bank_faults;  // bank folders there but not searched
};

// --data, else the data folder beside the executable or installed. The bank folders as
// bank_folder_candidates orders them, from the options, the environment's XDG folders and
// that data folder; --banks never moves the pictures. A picture folder given that is not
// there is told once, by the picture that is not found in it.
ProgramFolders program_folders(const DrillOptions& options, const std::string& program);

}  // namespace rt
