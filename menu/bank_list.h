// The teacher's bank files the menu lists. Listing a bank reads only what the list needs:
// its title and whether a lesson can use it, the reading stopping at its first fault; and
// a file unchanged since it was last listed (same path, size and modification time) is not
// read again. Choosing a bank still checks it whole.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/suite_program.h"
#include "teacher/bank_file.h"

namespace menu {

// One lesson the menu offers: the program that gives it and what it drills, and how that
// program checks a teacher's bank file (named NAME.PROGRAM.txt), as far as its whole lines
// in the first first_bytes bytes, for all their faults or up to the first.
struct LessonChoice {
  std::string_view program;  // "tense"
  std::string_view drills;   // "The six tenses"
  teacher::CheckedBank<> (*check_bank)(const std::string& file, std::uintmax_t first_bytes,
                                       teacher::FaultsWanted wanted) = nullptr;
};

// The most files of the banks folders the menu lists, all folders together: a folder of
// many more fills neither the list nor its memory.
inline constexpr std::size_t kMostListedFiles = 1000;

// What a line of the list stands for.
enum class ListedKind {
  File,            // a file of a banks folder
  Folder,          // a banks folder there but not searched: file is the folder, fault why
  FilesNotListed,  // the files past kMostListedFiles, counted in not_listed
};

// A file of a banks folder as the menu lists it.
struct ListedBank {
  std::string program;  // the drill its name says; "" when its name says none
  std::string file;
  std::string title;   // one-byte screen codes; "" when it cannot be used
  bool ready = false;  // whether a lesson can start on it
  ListedKind kind = ListedKind::File;
  std::size_t not_listed = 0;  // for FilesNotListed
  std::string fault = {};      // for a Folder, as told on stderr (UTF-8)
};

// What the listings found, kept from one listing to the next (as long as the program loop
// runs the menu), so that a file unchanged since is not read again.
class BankListMemory {
 public:
  // The files of the folders ending in .txt, each as its drill checks it: the banks ready,
  // sorted by title, then the others (faults, or a name that says no drill) by file name;
  // past kMostListedFiles files, in the order the folders give them, the rest only counted,
  // on a last line of their own. After the files, a line for each folder not searched.
  std::vector<ListedBank> list(std::span<const std::filesystem::path> folders,
                               std::span<const LessonChoice> lessons,
                               std::span<const rt::BankFolderFault> unsearched = {});

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::time_t seconds = 0;
    long nanoseconds = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Kept {
    Stamp stamp;
    ListedBank bank;
  };
  std::map<std::string, Kept> kept_;  // by path: only the files the last listing found
};

// Whether the bank can be used, read no further than its first fault: a look at its first
// lines, where most faults show, then the rest; file_size is the size the file has, as far
// as it is known.
ListedBank look_at_bank(const LessonChoice& lesson, const std::string& file,
                        std::uintmax_t file_size);

}  // namespace menu
