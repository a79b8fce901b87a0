// Which files of its site a page loads, the names of the menu's bank index, and the name
// a chosen file is kept under.
#include "runtime/web/site_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

// Drives three functions from tables of inputs and expected results: a check that a path stays
// inside the site, a reader of bank index text, and a maker of names for chosen files. EXPECT lets
// later rows run after one fails, and the trace tells which row it was. The last test feeds each
// made name back into the path check, so the two sets of rules must change together.
TEST(SiteFiles, OnlyPathsInsideThePagesFolderAreLoaded) {
  struct Row {
    std::string path;
    bool taken;
  };
  const std::vector<Row> rows = {
      {"banks/harbour.tense.txt", true},
      {"harbour.tense.txt", true},
      {"a/b/c_d-1.joiner.txt", true},
      {"", false},
      {"http://elsewhere.example/harbour.tense.txt", false},  // another origin
      {"//elsewhere.example/harbour.tense.txt", false},       // the same, scheme left out
      {"/banks/harbour.tense.txt", false},                    // from the site's root
      {"../secret.txt", false},
      {"banks/../../x.txt", false},
      {"banks//x.txt", false},
      {"banks/", false},
      {"banks/.hidden.txt", false},
      {"banks\\x.txt", false},
      {"banks/x.txt?y=1", false},
      {"banks/x%2e.txt", false},
      {"data:text/plain,title", false},
      {"javascript:alert(1)", false},
      {std::string(201, 'a'), false},
      {std::string(200, 'a'), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(is_site_relative_path(row.path), row.taken);
  }
}

TEST(SiteFiles, TheBankIndexNamesPlainFilesOneALine) {
  struct Row {
    std::string name;
    std::string text;
    std::vector<std::string> names;
  };
  std::string many;
  // The last row shows a cut only while kBankIndexMostNames is below 40; the first names are then
  // kept, in order.
  for (int i = 0; i < 40; ++i) many += "b" + std::to_string(i) + ".tense.txt\n";
  std::vector<std::string> first_names;
  for (std::size_t i = 0; i < kBankIndexMostNames; ++i) {
    first_names.push_back("b" + std::to_string(i) + ".tense.txt");
  }
  // A refused line is skipped and reading goes on, so ok.tense.txt still comes out.
  // sub/y.tense.txt is refused here although a path may have folders, since an index line must be
  // a bare file name.
  const std::vector<Row> rows = {
      {"empty", "", {}},
      {"two",
       "harbour.tense.txt\nanimals.joiner.txt\n",
       {"harbour.tense.txt", "animals.joiner.txt"}},
      {"blanks, comments, CRLF, no last line end",
       "# the class's banks\r\n\r\n  harbour.tense.txt \r\nanimals.joiner.txt",
       {"harbour.tense.txt", "animals.joiner.txt"}},
      {"paths and other origins left out",
       "../x.tense.txt\nsub/y.tense.txt\nhttp://e.example/z.tense.txt\n.h.tense.txt\nok.tense.txt",
       {"ok.tense.txt"}},
      {"at most the menu's share", many, first_names},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(bank_index_names(row.text), row.names);
  }
}

TEST(SiteFiles, AChosenFileKeepsAPlainNameOfItsOwn) {
  struct Row {
    std::string given;
    std::string kept;
  };
  // Each byte outside the plain set becomes one underscore, so the two bytes \xc3\xab give two. An
  // empty name, or one starting with a dot, gets an underscore in front: ../../etc/passwd becomes
  // .._.._etc_passwd, then _.._.._etc_passwd.
  const std::vector<Row> rows = {
      {"harbour.tense.txt", "harbour.tense.txt"},
      {"my sentences (2).tense.txt", "my_sentences__2_.tense.txt"},
      {"../../etc/passwd", "_.._.._etc_passwd"},
      {".tense.txt", "_.tense.txt"},
      {"", "_"},
      {"Zo\xc3\xab.joiner.txt", "Zo__.joiner.txt"},
      {std::string(300, 'a'), std::string(kSitePathMostBytes, 'a')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.given);
    const std::string kept = chosen_file_name(row.given);
    EXPECT_EQ(kept, row.kept);
    // Also ties the length cut to the path check, which takes 200 bytes and refuses 201.
    EXPECT_TRUE(is_site_relative_path(kept)) << kept;
  }
}

}  // namespace
}  // namespace rt
