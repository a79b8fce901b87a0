// The page's own screens on a headless console: the goodbye, and a bank's faults, each
// against its committed picture, and which keys end them.
#include "menu/page_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/bank_file_check.h"
#include "menu/suite.h"
#include "runtime/headless/headless_console.h"
#include "support/golden.h"
#include "support/temp_folder.h"
#include "teacher/bank_file.h"

namespace {

const std::filesystem::path kDataDir = std::filesystem::path(TEST_SOURCE_DIR) / "data";
const std::filesystem::path kGoldenDir =
    std::filesystem::path(TEST_SOURCE_DIR) / "tests" / "menu" / "golden";

// Whether the screen returned once the keys were given, or was still waiting for more.
template <typename Show>
bool returns_after(rt::HeadlessConsole& headless, const std::vector<std::string>& keys, Show show) {
  for (const std::string& key : keys) headless.backend.push_key(key);
  try {
    show(headless.console);
    return true;
  } catch (const rt::KeysUsedUp&) {
    return false;
  }
}

TEST(PageScreens, TheGoodbyeWaitsForAnyKey) {
  struct Row {
    std::vector<std::string> keys;
    bool returns;
  };
  const std::vector<Row> rows = {{{}, false}, {{"x"}, true}, {{"\x1b"}, true}, {{" "}, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keys.empty() ? "no key" : "key " + row.keys.front());
    rt::HeadlessConsole headless(12 * 3600.0, kDataDir);
    EXPECT_EQ(returns_after(headless, row.keys, menu::show_goodbye), row.returns);
    if (row.keys.empty()) {
      expect_screen_matches(headless.console.screen(), kGoldenDir / "goodbye.png");
    }
  }
}

TEST(PageScreens, BankFaultsAreShownAsTheScreenHoldsThem) {
  struct Row {
    std::string golden;
    std::string faults;
    menu::FaultsEnd end;
    menu::FaultsOf of = menu::FaultsOf::Sentences;
  };
  std::string many;
  for (int line = 3; line <= 40; ++line) {
    many += "banks/harbour.tense.txt:" + std::to_string(line) +
            ": the tense is 'futur'; it is one of present, past, future, present perfect, "
            "past perfect, future perfect\n";
  }
  const std::vector<Row> rows = {
      {"bank_faults_few.png",
       "banks/harbour.tense.txt:1: the first line is not 'title: ...'\n"
       "banks/harbour.tense.txt:7: the verb 'sailz' is not in the sentence\n"
       "banks/harbour.tense.txt:12: 'Ł' cannot be shown on the screen\n",
       menu::FaultsEnd::StaysShown},
      // A name with no blank to break at, and more faults than rows: cut, then counted.
      {"bank_faults_many.png",
       "a-very-long-file-name-with-no-blank-at-all.tense.txt:0: cannot be read\n" + many,
       menu::FaultsEnd::KeyGoesOn},
      // A page's ?bank= too long to take: one plain line, no file to name.
      {"bank_faults_long_address.png",
       "?bank= is too long (more than 255 bytes): no lesson starts on it\n",
       menu::FaultsEnd::StaysShown},
      // A page's ?bank= whose name says no drill: the heading asks for a new name.
      {"bank_faults_misnamed_address.png",
       teacher::describe_bank_faults("banks/notes.txt",
                                     {{0, menu::misnamed_bank_fault(suite::lessons())}}),
       menu::FaultsEnd::StaysShown, menu::FaultsOf::FileName},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.golden);
    rt::HeadlessConsole headless(12 * 3600.0, kDataDir);
    const bool returned = returns_after(headless, {}, [&](rt::Console& console) {
      show_bank_faults(console, row.faults, row.end, row.of);
    });
    EXPECT_FALSE(returned);
    expect_screen_matches(headless.console.screen(), kGoldenDir / row.golden);
  }
}

// The bank the browser test gives a page by its address, checked as the page checks it: the
// page must show this very screen.
TEST(PageScreens, ABankWithFaultsOfTheAddressAsThePageShowsIt) {
  test_support::TempFolder site;
  std::filesystem::create_directories(site / "banks");
  std::filesystem::copy_file(
      std::filesystem::path(TEST_SOURCE_DIR) / "tests" / "menu" / "harbour.tense.txt",
      site / "banks" / "harbour.tense.txt");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(site.path());
  const std::string file = "banks/harbour.tense.txt";
  const auto tense = std::find_if(suite::lessons().begin(), suite::lessons().end(),
                                  [](const menu::LessonChoice& l) { return l.program == "tense"; });
  ASSERT_NE(tense, suite::lessons().end());
  const std::string faults = teacher::describe_bank_faults(
      file,
      tense->check_bank(file, teacher::kBankFileMostBytes, teacher::FaultsWanted::All).faults);
  std::filesystem::current_path(before);
  ASSERT_NE(faults, "");
  rt::HeadlessConsole headless(12 * 3600.0, kDataDir);
  EXPECT_FALSE(returns_after(headless, {}, [&](rt::Console& console) {
    show_bank_faults(console, faults, menu::FaultsEnd::StaysShown);
  }));
  expect_screen_matches(headless.console.screen(), kGoldenDir / "bank_faults_link.png");
}

TEST(PageScreens, OnlyAChosenFilesFaultsGoBackOnAKey) {
  struct Row {
    menu::FaultsEnd end;
    bool returns;
  };
  const std::vector<Row> rows = {{menu::FaultsEnd::KeyGoesOn, true},
                                 {menu::FaultsEnd::StaysShown, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.returns ? "a chosen file" : "a bank of the address");
    rt::HeadlessConsole headless(12 * 3600.0, kDataDir);
    EXPECT_EQ(returns_after(headless, {"y", "\x1b", " "},
                            [&](rt::Console& console) {
                              show_bank_faults(console, "x.tense.txt:2: no title\n", row.end);
                            }),
              row.returns);
  }
}

}  // namespace
