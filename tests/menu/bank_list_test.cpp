// The menu's list of a teacher's banks: what each file of a banks folder is listed as, the
// order, the reading that stops at a bank's first fault, and the memory that keeps a bank
// unchanged since the last listing from being read again.
#include "menu/bank_list.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/suite.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The shipped example's sentences under a title of the test's own.
std::string tense_bank(const std::string& title) {
  const std::string example = test_support::read_file(fs::path(TEST_SOURCE_DIR) / "docs" /
                                                      "examples" / "seaside.tense.txt");
  const std::size_t title_at = example.find("title: ");
  const std::size_t title_end = example.find('\n', title_at);
  return "title: " + title + example.substr(title_end);
}

const std::string kGoodLine = "The waves crash against the old harbour wall. | crash | present\n";
// A line every drill refuses (too few fields), repeated to a size.
std::string faulty_lines(std::size_t bytes) {
  const std::string line = "This line says nothing of a verb | gone\n";
  std::string text;
  while (text.size() + line.size() <= bytes) text += line;
  return text;
}

std::string listed_as(const menu::ListedBank& bank) {
  const std::string name = fs::path(bank.file).filename().string();
  if (bank.program.empty()) return "misnamed " + name;
  return bank.ready ? "ready " + bank.program + " '" + bank.title + "' " + name
                    : "faults " + bank.program + " " + name;
}

std::vector<std::string> list_of(menu::BankListMemory& memory, const fs::path& folder) {
  const std::vector<fs::path> folders = {folder};
  std::vector<std::string> listed;
  for (const menu::ListedBank& bank : memory.list(folders, suite::lessons())) {
    listed.push_back(listed_as(bank));
  }
  return listed;
}

// Bytes this process has read from files so far (the kernel's count).
long long bytes_read_so_far() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

TEST(BankList, EachFileIsListedAsItIsInTheOrderATeacherLooksFor) {
  test_support::TempFolder folder;
  folder.write("weather.tense.txt", tense_bank("Weather week"));
  folder.write("apples.tense.txt", tense_bank("Zoo day"));
  folder.write("zebra.tense.txt", tense_bank("autumn leaves"));  // sorted without case
  // A fault only the end shows, one past the first look, and one in the first line.
  folder.write("short.tense.txt", "title: Too short\n" + kGoodLine);
  folder.write("late.tense.txt", tense_bank("Late fault") + std::string(5000, '#') + "\n" +
                                     "A line | with two fields\n");
  folder.write("Bad.tense.txt", "no title here\n");
  folder.write("owls.joiner.txt", "title: Owls\nThe owl was wise. | owl | was | wise\n");
  folder.write("notes.txt", "not a bank\n");
  folder.write("CAPITAL.TXT", "not a bank either\n");
  folder.write("picture.png", "not listed at all");
  fs::create_directory(folder / "a-folder.tense.txt");

  menu::BankListMemory memory;
  const std::vector<std::string> expected = {
      "ready tense 'autumn leaves' zebra.tense.txt",
      "ready tense 'Weather week' weather.tense.txt",
      "ready tense 'Zoo day' apples.tense.txt",
      "faults tense a-folder.tense.txt",
      "faults tense Bad.tense.txt",
      "misnamed CAPITAL.TXT",
      "faults tense late.tense.txt",
      "misnamed notes.txt",
      "faults joiner owls.joiner.txt",
      "faults tense short.tense.txt",
  };
  EXPECT_EQ(list_of(memory, folder.path()), expected);
}

// Written over with other text of the same size, its time of change put back: to the
// listing it looks unchanged.
void write_unseen(const fs::path& file, const std::string& text) {
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  ASSERT_EQ(static_cast<std::size_t>(before.st_size), text.size());
  std::ofstream(file, std::ios::binary) << text;
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(BankList, ABankUnchangedSinceIsNotReadAgainAndAChangedOneIs) {
  test_support::TempFolder folder;
  const std::string good = tense_bank("Seaside");
  const fs::path file = folder.write("seaside.tense.txt", good);
  std::string spoilt = good;
  spoilt.replace(spoilt.find("| present"), 9, "| presunt");  // an unknown tense

  menu::BankListMemory memory;
  const std::vector<std::string> ready = {"ready tense 'Seaside' seaside.tense.txt"};
  const std::vector<std::string> faults = {"faults tense seaside.tense.txt"};
  ASSERT_EQ(list_of(memory, folder.path()), ready);
  write_unseen(file, spoilt);
  EXPECT_EQ(list_of(memory, folder.path()), ready) << "read again, though it looks unchanged";
  menu::BankListMemory fresh;
  EXPECT_EQ(list_of(fresh, folder.path()), faults) << "the spoilt text is not a fault";
  // Touched: a new time of change, read again.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
  EXPECT_EQ(list_of(memory, folder.path()), faults);
  // Mended with a line more: a new size, read again.
  std::ofstream(file, std::ios::binary | std::ios::app) << kGoodLine;
  write_unseen(file, good + kGoodLine);
  EXPECT_EQ(list_of(memory, folder.path()), ready);
}

TEST(BankList, ReadingStopsAtTheFirstFault) {
  test_support::TempFolder folder;
  // Nearly a megabyte, its second line a fault: the listing reads only a first look.
  folder.write("big.tense.txt", "title: Big\n" + faulty_lines(900 * 1024));
  menu::BankListMemory memory;
  const long long before = bytes_read_so_far();
  ASSERT_GE(before, 0) << "no /proc/self/io";
  EXPECT_EQ(list_of(memory, folder.path()), std::vector<std::string>{"faults tense big.tense.txt"});
  const long long listed = bytes_read_so_far() - before;
  EXPECT_LT(listed, 64 * 1024) << "the listing read " << listed << " bytes";
  // The lesson's check reads it all, to tell every fault.
  const long long before_whole = bytes_read_so_far();
  const auto tense = suite::lessons()[0];
  ASSERT_EQ(tense.program, "tense");
  EXPECT_FALSE(tense
                   .check_bank((folder / "big.tense.txt").string(), teacher::kBankFileMostBytes,
                               teacher::FaultsWanted::All)
                   .faults.empty());
  EXPECT_GT(bytes_read_so_far() - before_whole, 900 * 1000);
}

TEST(BankList, ThePartOfATextReadStopsAtItsFirstFault) {
  // Two faults: the listing's reading has the first only, the lesson's both.
  const std::string text =
      "title: Two faults\n" + kGoodLine + "title: again\n" + std::string("x\xff\n") + kGoodLine;
  EXPECT_EQ(teacher::read_bank_text(text).faults.size(), 3u);  // and too few sentences
  const teacher::BankText first =
      teacher::read_bank_text(text, teacher::TextEnd::FileEnds, teacher::FaultsWanted::First);
  ASSERT_EQ(first.faults.size(), 1u);
  EXPECT_EQ(first.faults[0].line, 3);
  // More to follow: no fault of the file's end.
  EXPECT_TRUE(teacher::read_bank_text("title: Start\n" + kGoodLine, teacher::TextEnd::MoreFollows)
                  .faults.empty());
}

}  // namespace

// A folder of more files than the list takes: the list stops at its limit, the rest only
// counted on one last line, whatever kinds of file they are.
TEST(BankList, AFolderOfMoreFilesThanTheListTakesIsCountedNotListed) {
  struct Row {
    const char* name;
    std::size_t files;
    std::size_t listed;      // file lines
    std::size_t not_listed;  // on the last line; 0 for none
  };
  const std::vector<Row> rows = {
      {"at the limit", menu::kMostListedFiles, menu::kMostListedFiles, 0},
      {"one past", menu::kMostListedFiles + 1, menu::kMostListedFiles, 1},
      {"many past", menu::kMostListedFiles + 37, menu::kMostListedFiles, 37},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test_support::TempFolder folder;
    // Misnamed notes and banks with faults alike, and files the list never shows.
    for (std::size_t n = 0; n < row.files; ++n) {
      folder.write("f" + std::to_string(n) + (n % 2 == 0 ? ".txt" : ".tense.txt"), "x\n");
      folder.write("p" + std::to_string(n) + ".png", "");
    }
    menu::BankListMemory memory;
    const std::vector<fs::path> folders = {folder.path()};
    for (int listing = 0; listing < 2; ++listing) {  // the second from the memory
      const std::vector<menu::ListedBank> banks = memory.list(folders, suite::lessons());
      std::size_t files = 0;
      for (const menu::ListedBank& bank : banks) files += bank.kind == menu::ListedKind::File;
      EXPECT_EQ(files, row.listed);
      const bool counted = !banks.empty() && banks.back().kind == menu::ListedKind::FilesNotListed;
      EXPECT_EQ(counted ? banks.back().not_listed : 0, row.not_listed);
      EXPECT_EQ(banks.size(), row.listed + (row.not_listed > 0 ? 1 : 0));
    }
  }
}
