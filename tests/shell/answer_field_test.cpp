// The answer field: which keys each caller's settings take, erasing, Enter and the limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson_harness.h"
#include "runtime/core/keys.h"
#include "shell/default_key_set.h"

namespace shell_test {
namespace {

// Queues keys on a Drill, lets lesson.read_answer work through them, and compares the answer, the
// echo on the screen and the cursor. All keys go in before the call, which goes on until Enter
// meets an answer that is not empty or Escape leaves for the menu. The strings here are sets of
// allowed characters in which case counts; an empty set stands for the default one.
const std::string kYesNo = "YyNn";
const std::string kTenseNumber = "123456";
// Contains "M", the letter of the right arrow's scan code, so the joiner case shows that an
// extended key is not taken for that letter.
const std::string kJoinerVerb = "abcdefghijklmnopqrstuvwxyzTMESJCDKWOA-";

// Their scan codes are the codes of "M", "G", "O", "A", "D" and ";".
const std::string kRightArrow = rt::extended_key(rt::ScanCode::Right);
const std::string kHome = rt::extended_key(rt::ScanCode::Home);
const std::string kEnd = rt::extended_key(rt::ScanCode::End);
const std::string kF7 = rt::extended_key(rt::ScanCode::F7);
const std::string kF10 = rt::extended_key(rt::ScanCode::F10);
const std::string kF1 = rt::extended_key(rt::ScanCode::F1);
// Unlike the extended keys above, these two act on the field: they erase as backspace does.
const std::string kLeftArrow = rt::extended_key(rt::ScanCode::Left);
const std::string kDelete = rt::extended_key(rt::ScanCode::Delete);

// One run of the field: keys are pressed in order, and expected is the answer without its Enter.
struct AnswerCase {
  const char* name;
  std::string allowed_keys;
  int max_length;
  std::vector<std::string> keys;
  std::string expected;
};

TEST(ReadAnswer, TakesOnlyTheAllowedKeysWithinTheLimit) {
  // Erasing traced: "abc" loses c to backspace and b to the left arrow, d is typed and deleted
  // again, and e makes "ae". At limit 3, "abc" ignores the d, but after a backspace there is room
  // for the x, giving "abx".
  const std::vector<AnswerCase> cases = {
      {"yes/no echoes y and ignores further letters", kYesNo, 1, {"y", "Y", "n", "\r"}, "y"},
      {"yes/no backspace then another", kYesNo, 1, {"y", "\b", "N", "\r"}, "N"},
      {"yes/no refuses other letters", kYesNo, 1, {"x", "Z", "1", "n", "\r"}, "n"},
      {"tense number refuses 7, 0 and letters",
       kTenseNumber,
       1,
       {"7", "0", "a", "\r", "3", "\r"},
       "3"},
      {"default set takes letters, digits and - . / : ' blank",
       "",
       20,
       {"A", "z", "0", "9", " ", "'", "-", ".", "/", ":", "\r"},
       "Az09 '-./:"},
      {"default set refuses the characters just outside its ranges",
       "",
       20,
       {",", ";", "@", "[", "]", "`", "{", "}", "\"", "!", "~", "\t", "\x7f", "\x80", "k", "\r"},
       "k"},
      {"extended keys are not letters",
       "",
       20,
       {kRightArrow, kHome, kEnd, kF7, kF10, kF1, "x", "\r"},
       "x"},
      {"joiner verb keys",
       kJoinerVerb,
       20,
       {"i", "s", "-", "X", "I", "G", kRightArrow, kHome, "\r"},
       "is-"},
      {"joiner subject limit 10",
       kJoinerVerb,
       10,
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "\r"},
       "abcdefghij"},
      {"backspace, left arrow and delete erase",
       "",
       20,
       {"a", "b", "c", "\b", kLeftArrow, "d", kDelete, "e", "\r"},
       "ae"},
      {"enter on empty and after erasing all does nothing",
       "",
       14,
       {"\r", "a", "\b", "\r", "b", "\r"},
       "b"},
      {"erase on empty does nothing", "", 14, {"\b", kLeftArrow, kDelete, "q", "\r"}, "q"},
      {"a full answer ignores letters but erases",
       "",
       3,
       {"a", "b", "c", "d", "\b", "x", "\r"},
       "abx"},
      {"enter works on a full answer", "", 3, {"a", "b", "c", "d", "\r"}, "abc"},
      {"case counts in the allowed keys", "Yn", 1, {"y", "N", "Y", "\r"}, "Y"},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Drill for each case, so that no key, text or cursor position carries over.
    Drill drill(tense_settings());
    for (const std::string& key : c.keys) drill.keys().push_key(key);
    drill.console().locate(12, 5);
    // Puts the field's start at column 6. An erase that went too far on an empty field would
    // damage the prompt and show in the row check below.
    drill.console().print_text(">", false);  // a prompt right before the field
    const std::string answer =
        drill.lesson.read_answer({.keys = c.allowed_keys, .max_length = c.max_length});

    EXPECT_EQ(answer, c.expected);
    // Each run ends with the Enter that finishes the answer, so a key still queued means the field
    // stopped too early.
    EXPECT_EQ(drill.keys().queued_keys(), 0u);
    // Index 11 is text row 12. The whole row is compared, so an echo of a refused or erased key
    // would show.
    EXPECT_EQ(drill.row(12), screen_with({{12, 5, ">" + c.expected}})[11]);
    EXPECT_EQ(drill.console().cursor_row(), 12);
    // The cursor rests just after the answer: "is-" from column 6 leaves it at column 9.
    EXPECT_EQ(drill.console().cursor_col(), 6 + static_cast<int>(c.expected.size()));
    EXPECT_TRUE(drill.console().cursor_shown());
  }
}

// A French keyboard types & é " ' ( - è _ ç à on the number row without Shift.
TEST(ReadAnswer, AFieldThatRefusesANumberRowCharacterTakesTheKeysDigit) {
  // What a key types, together with the digit on the same key, or 0 where the case gives none.
  struct RowKey {
    std::string text;
    char digit;
  };
  struct RowCase {
    const char* name;
    std::string allowed_keys;
    std::vector<RowKey> keys;
    std::string expected;
  };
  const std::string name_keys(shell::name_keys());
  // The typed character comes first and the digit counts only if that is refused: \xe9 on the 2
  // key gives 2 in the tense field but stays \xe9 in a name. If both are refused, as with \xe8 and
  // 7, the key does nothing.
  const std::vector<RowCase> cases = {
      {"tense number: & on the 1 key is 1", kTenseNumber, {{"&", '1'}, {"\r", 0}}, "1"},
      {"tense number: \xe9 on the 2 key is 2", kTenseNumber, {{"\xe9", '2'}, {"\r", 0}}, "2"},
      {"tense number: ( on the 5 key is 5", kTenseNumber, {{"(", '5'}, {"\r", 0}}, "5"},
      {"tense number: \xe8 on the 7 key is refused as 7 is",
       kTenseNumber,
       {{"\xe8", '7'}, {"&", 0}, {"\"", '3'}, {"\r", 0}},
       "3"},
      {"a name takes \xe9 itself", name_keys, {{"\xe9", '2'}, {"-", '6'}, {"\r", 0}}, "\xe9-"},
      {"yes/no takes neither & nor 1", kYesNo, {{"&", '1'}, {"y", 0}, {"\r", 0}}, "y"},
      {"a digit typed with Shift stays", kTenseNumber, {{"4", '4'}, {"\r", 0}}, "4"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    Drill drill(tense_settings());
    for (const RowKey& key : c.keys) drill.keys().push_key(key.text, key.digit);
    // A limit of 2 leaves room after a one-character answer, so a key wrongly taken would show up
    // in it.
    EXPECT_EQ(drill.lesson.read_answer({.keys = c.allowed_keys, .max_length = 2}), c.expected);
  }
}

TEST(ReadAnswer, EraseBlanksTheCellAndTypesThereAgain) {
  Drill drill(joiner_settings());
  // Two backspaces cut "cat" to "c", and "ub" then goes into the freed cells.
  for (const char* key : {"c", "a", "t", "\b", "\b", "u", "b", "\r"}) drill.keys().push_key(key);
  drill.console().locate(3, 1);
  EXPECT_EQ(drill.lesson.read_answer({.max_length = 20}), "cub");
  // 3 letters and 37 blanks make up the 40 columns, so nothing may be left behind the answer.
  EXPECT_EQ(drill.row(3), "cub" + std::string(37, ' '));
}

TEST(ReadAnswer, EscapeLeavesForTheMenuEvenWithAFullAnswer) {
  // Escape is pressed on an empty field, on a full one, and on a full one that has just ignored a
  // letter, with an Enter still waiting behind it.
  const std::vector<std::vector<std::string>> key_runs = {
      {"\x1b"},
      {"a", "b", "\x1b"},
      {"a", "b", "c", "\x1b", "\r"},
  };
  for (const auto& keys : key_runs) {
    SCOPED_TRACE(keys.size());
    Drill drill(tense_settings());
    for (const std::string& key : keys) drill.keys().push_key(key);
    // The answer is dropped, since what matters is how the call ends; exit_of passes that on to be
    // checked.
    expect_left_for_menu(exit_of([&] { drill.lesson.read_answer({.max_length = 2}); }));
  }
}

}  // namespace
}  // namespace shell_test
