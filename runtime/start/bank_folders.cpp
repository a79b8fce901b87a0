/*
 * Turns the places a bank folder may be named in into an ordered list of paths, then reduces that
 * list to the folders that can be listed. The first step only builds paths and never touches the
 * disk; the second asks the system about each path and gathers the faults instead of stopping at
 * one. Order is kept throughout, so an earlier place goes before a later one.
 */
#include "runtime/start/bank_folders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <set>
#include <string_view>
#include <utility>

#include "runtime/core/suite_program.h"
#include "runtime/core/utf8.h"

namespace rt {
namespace {

// Where the XDG base directory rules look when $XDG_DATA_DIRS names no folder.
constexpr std::array<std::string_view, 2> kDefaultDataDirs = {"/usr/local/share", "/usr/share"};

// A value that names a folder only when it is an absolute path; the rules ignore others.
bool is_absolute(std::string_view value) { return !value.empty() && value.front() == '/'; }

// A null pointer must not reach string_view, and this makes an unset variable and an empty one the
// same case.
std::string_view value_of(const char* variable) { return variable != nullptr ? variable : ""; }

std::filesystem::path banks_in_data_dir(const std::filesystem::path& data_dir) {
  return data_dir / kSuiteName / kBankFolderName;
}

}  // namespace

std::vector<std::filesystem::path> bank_folder_candidates(const BankPlaces& places) {
  std::vector<std::filesystem::path> candidates = places.given;
  if (places.data) candidates.push_back(*places.data / kBankFolderName);

  const std::string_view data_home = value_of(places.xdg_data_home);
  const std::string_view home = value_of(places.home);
  // With neither value absolute, no user folder is added at all.
  if (is_absolute(data_home)) {
    candidates.push_back(banks_in_data_dir(data_home));
  } else if (is_absolute(home)) {
    candidates.push_back(banks_in_data_dir(std::filesystem::path(home) / ".local" / "share"));
  }

  std::vector<std::filesystem::path> data_dirs;
  std::string_view dirs = value_of(places.xdg_data_dirs);
  while (!dirs.empty()) {
    const auto colon = dirs.find(':');
    const std::string_view entry = dirs.substr(0, colon);
    // At the last entry colon is npos, and npos + 1 would wrap to 0 and remove nothing, so the
    // loop would never end. From "/a::b:/c" the entries /a and /c are kept.
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
    if (is_absolute(entry)) data_dirs.emplace_back(entry);
  }
  if (data_dirs.empty()) data_dirs.assign(kDefaultDataDirs.begin(), kDefaultDataDirs.end());
  for (const auto& dir : data_dirs) candidates.push_back(banks_in_data_dir(dir));

  candidates.push_back(places.own_data / kBankFolderName);
  if (places.configured) candidates.push_back(*places.configured);
  return candidates;
}

BankFolders existing_bank_folders(const std::vector<std::filesystem::path>& candidates) {
  BankFolders found;
  // Device and inode together identify a folder whatever path led to it, since stat follows links.
  std::set<std::pair<dev_t, ino_t>> seen;
  // Compares the texts of the faults, so the same message is stored once even when two candidates
  // lead to it.
  const auto tell = [&found](const std::filesystem::path& folder, std::string fault) {
    for (const BankFolderFault& told : found.faults) {
      if (told.fault == fault) return;
    }
    found.faults.push_back({folder, std::move(fault)});
  };
  for (const std::filesystem::path& folder : candidates) {
    const std::string shown = printable(folder.string());
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
      // Not there: nothing was put there, nothing to say.
      if (errno == ENOENT || errno == ENOTDIR) continue;
      tell(folder, "the bank folder " + shown + " cannot be read: " + std::strerror(errno));
      continue;
    }
    // Comes before the folder check, so a plain file reached by two paths is told once, under the
    // first.
    if (!seen.insert({status.st_dev, status.st_ino}).second) continue;
    if (!S_ISDIR(status.st_mode)) {
      tell(folder, shown + " is not a folder, so no banks are looked for in it");
      continue;
    }
    // stat succeeds without read permission on the folder itself; only opening it shows whether it
    // can be listed.
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
      tell(folder, "the bank folder " + shown + " cannot be read: " + std::strerror(errno));
      continue;
    }
    ::closedir(listing);
    found.folders.push_back(folder);
  }
  return found;
}

}  // namespace rt
