// Where the teacher's bank files are looked for: the folders named on the command line, the
// user's and the system's data folders as the XDG base directory rules name them, the
// program's own data folder, and the one the configuration file names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/suite_program.h"

namespace rt {

// The folder of bank files inside a data folder.
inline constexpr std::string_view kBankFolderName = "banks";

// What the search starts from; the environment's values as they are (null when unset).
struct BankPlaces {
  std::vector<std::filesystem::path> given;         // --banks, in their order
  std::optional<std::filesystem::path> data;        // --data
  const char* xdg_data_home = nullptr;              // $XDG_DATA_HOME
  const char* home = nullptr;                       // $HOME
  const char* xdg_data_dirs = nullptr;              // $XDG_DATA_DIRS
  std::filesystem::path own_data;                   // the program's own data folder
  std::optional<std::filesystem::path> configured;  // `banks` in the configuration file
};

// The folders in search order, before any is looked at: each --banks folder; --data's
// banks/; $XDG_DATA_HOME/grammar-drills/banks (~/.local/share when that is unset, empty or
// not absolute); each absolute $XDG_DATA_DIRS entry's grammar-drills/banks (the entries
// /usr/local/share and /usr/share when there is none); the own data folder's banks/; the
// configured folder.
std::vector<std::filesystem::path> bank_folder_candidates(const BankPlaces& places);

struct BankFolders {
  std::vector<std::filesystem::path> folders;  // to search, in order
  std::vector<BankFolderFault> faults;         // each told once
};

// The candidates that are there, each folder once (where it is first named, by whatever
// path or link). A missing one is left out unsaid; one that is there but cannot be read,
// or is no folder, is left out and told.
BankFolders existing_bank_folders(const std::vector<std::filesystem::path>& candidates);

}  // namespace rt
