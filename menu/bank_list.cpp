/*
 * Builds the menu's lines for the teacher's bank files. Each candidate found in the folders is
 * either taken from the previous listing, when its stamp still matches, or checked afresh by
 * look_at_bank. The files are sorted once gathered; the lines for unsearched folders and for the
 * uncounted rest are added after the sort, which keeps them at the end.
 */
#include "menu/bank_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <tuple>

#include "menu/bank_file_check.h"

namespace menu {

namespace {

// The first look at a bank: its title and first sentences, where most faults show.
constexpr std::uintmax_t kFirstLook = 4 * 1024;
constexpr std::string_view kTextEnding = ".txt";

// The length test comes first: for "a.c" the subtraction 3 - 4 would wrap round and substr would
// throw.
bool ends_in_txt(std::string_view name) {
  return name.size() >= kTextEnding.size() &&
         teacher::same_ignoring_case(name.substr(name.size() - kTextEnding.size()), kTextEnding);
}

// Changes A to Z only; other bytes, such as accented letters in a title, keep their value and sort
// by it.
std::string lower_case(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

ListedBank look_at_bank(const LessonChoice& lesson, const std::string& file,
                        std::uintmax_t file_size) {
  ListedBank listed{std::string(lesson.program), file, {}, false};
  // A fault in the first lines is a fault of the bank, whatever follows them.
  if (file_size > kFirstLook &&
      !lesson.check_bank(file, kFirstLook, teacher::FaultsWanted::First).faults.empty()) {
    return listed;
  }
  // The only read for a file of 4096 bytes or fewer, or one whose size is unknown and passed as 0.
  const teacher::CheckedBank<> bank =
      lesson.check_bank(file, teacher::kBankFileMostBytes, teacher::FaultsWanted::First);
  listed.ready = bank.faults.empty();
  if (listed.ready) listed.title = bank.title;
  return listed;
}

std::vector<ListedBank> BankListMemory::list(std::span<const std::filesystem::path> folders,
                                             std::span<const LessonChoice> lessons,
                                             std::span<const rt::BankFolderFault> unsearched) {
  std::map<std::string, Kept> found;
  std::vector<ListedBank> banks;
  std::size_t not_listed = 0;
  for (const std::filesystem::path& folder : folders) {
    // With an error code the iterator does not throw: a folder that fails midway keeps the files
    // already taken, and the next folder follows.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = it->path().filename().string();
      const LessonChoice* lesson = lesson_of_bank_file(name, lessons);
      if (lesson == nullptr && !ends_in_txt(name)) continue;
      // Tested after the name filter, so unrelated files do not count. With 1003 candidates, 1000
      // are listed and 3 only counted, without being checked.
      if (banks.size() == kMostListedFiles) {
        ++not_listed;
        continue;
      }
      if (lesson == nullptr) {
        banks.push_back({{}, it->path().string(), {}, false});
        continue;
      }
      const std::string file = it->path().string();
      // Taken before the file is read, so a change made during the reading can show as a different
      // stamp next time. If stat fails there is no stamp: the bank is checked now and not kept.
      struct stat status {};
      std::optional<Stamp> stamp;
      if (::stat(file.c_str(), &status) == 0) {
        stamp = Stamp{static_cast<std::uintmax_t>(status.st_size), status.st_mtim.tv_sec,
                      status.st_mtim.tv_nsec};
      }
      const auto before = kept_.find(file);
      // The program must match too, as the kept result came from that lesson's check.
      const bool unchanged = stamp && before != kept_.end() && before->second.stamp == *stamp &&
                             before->second.bank.program == lesson->program;
      ListedBank bank =
          unchanged ? before->second.bank : look_at_bank(*lesson, file, stamp ? stamp->size : 0);
      if (stamp) found[file] = {*stamp, bank};
      banks.push_back(std::move(bank));
    }
  }
  // Replaces the old map whole, which drops files that have gone.
  kept_ = std::move(found);
  // False sorts before true, so !ready puts the usable banks first. Program and path settle equal
  // titles, making the order independent of how the folders list their files.
  const auto order = [](const ListedBank& bank) {
    const std::string name = std::filesystem::path(bank.file).filename().string();
    return std::make_tuple(!bank.ready, lower_case(bank.ready ? bank.title : name), bank.program,
                           bank.file);
  };
  std::sort(banks.begin(), banks.end(),
            [&](const ListedBank& a, const ListedBank& b) { return order(a) < order(b); });
  for (const rt::BankFolderFault& folder : unsearched) {
    ListedBank line;
    line.file = folder.folder.string();
    line.kind = ListedKind::Folder;
    line.fault = folder.fault;
    banks.push_back(std::move(line));
  }
  if (not_listed > 0) {
    ListedBank rest;
    rest.kind = ListedKind::FilesNotListed;
    rest.not_listed = not_listed;
    banks.push_back(std::move(rest));
  }
  return banks;
}

}  // namespace menu
