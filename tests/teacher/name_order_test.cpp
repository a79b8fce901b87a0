// The order of names in the class report: as a teacher reads a class list, not by bytes.
#include "teacher/name_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NameOrder, NamesSortAsATeacherExpects) {
  struct Row {
    std::string first;
    std::string second;  // after first
  };
  const std::vector<Row> rows = {
      {"Émile", "Zoe"},       // an accent is the letter under it
      {"émile", "Fred"},      // in either case
      {"Eve", "Évelyne"},     // compared letter by letter, through the accents
      {"Emile", "Émile"},     // equal letters: the bytes decide, unaccented first
      {"Emile", "emile"},     // equal letters: capitals first, as their bytes are
      {"Ærøe", "Aesop"},      // "Æ" as "ae", "ø" as "o": "aeroe" before "aesop"
      {"Straße", "Strauss"},  // "ß" as "ss": "strasse" before "strauss"
      {"Łucja", "Maja"},      // Latin Extended-A: "Ł" as "l"
      {"Šimon", "Tom"},
      {"Œlla", "Ola"},  // "Œ" as "oe"
      {"Ýr", "Zac"},
      {"ÿves", "Zac"},
      {"Ñuria", "Oli"},
      {"Çelik", "Dan"},
      {"Bob", "Bób"},
      {"Zoe", "Ωmega"},  // a letter outside Latin sorts by its bytes, after
                         // z
      {"Oa", "O×"},      // a sign that is no letter keeps its bytes, after a
  };
  for (const Row& row : rows) {
    EXPECT_TRUE(teacher::name_before(row.first, row.second))
        << row.first << " should come before " << row.second;
    EXPECT_FALSE(teacher::name_before(row.second, row.first))
        << row.second << " should come after " << row.first;
  }
}

TEST(NameOrder, TheSortingFormOfAName) {
  struct Row {
    std::string name;
    std::string form;
  };
  const std::vector<Row> rows = {
      {"Émile", "emile"},
      {"ÀÁÂÃÄÅàáâãäå", "aaaaaaaaaaaa"},
      {"Þóra Ðað", "thora dad"},
      {"Ĳssel", "ijssel"},
      {"Žofia Ŧ", "zofia t"},
      {"Ÿ ſ", "y s"},
      {"×÷", "×÷"},
      {"x\xC3", "x\xC3"},  // a sequence cut short stays as it is
      {"\xC3(", "\xC3("},  // and one broken
  };
  for (const Row& row : rows) {
    EXPECT_EQ(teacher::sorting_form(row.name), row.form) << "for " << row.name;
  }
}

}  // namespace
