// A teacher's bank file: every fault is found at once, each with its line, and a good
// file gives the sentences as the lesson will show them.
#include "teacher/bank_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "joiner/bank_check.h"
#include "joiner/joiner_drill.h"
#include "runtime/core/console.h"
#include "runtime/headless/headless_backend.h"
#include "shell/default_key_set.h"
#include "shell/lesson.h"
#include "shell/paragraph_lines.h"
#include "support/temp_folder.h"
#include "tense/bank_check.h"
#include "tense/lesson_settings.h"

namespace {

// Turns each fault into "line: text" and keeps the order, so a failed comparison prints readable
// lines and a wrong order fails too.
std::vector<std::string> lines_of(const std::vector<teacher::BankFault>& faults) {
  std::vector<std::string> lines;
  for (const teacher::BankFault& fault : faults) {
    lines.push_back(std::to_string(fault.line) + ": " + fault.what);
  }
  return lines;
}

// A title and thirteen good tense lines: the title on line 1, sentences on lines 2 to 14.
std::vector<std::string> good_tense_lines() {
  std::vector<std::string> lines = {"title: Our tenses"};
  // Thirteen is the fewest a lesson takes, so the bank has no fault of its own, and taking a
  // single line away would add one.
  for (int i = 0; i < 13; ++i) lines.push_back("The cat sleeps by the fire. | sleeps | present");
  return lines;
}

std::vector<std::string> good_joiner_lines() {
  std::vector<std::string> lines = {"title: Our linking verbs"};
  for (int i = 0; i < 13; ++i) lines.push_back("The owl was wise. | owl | was | wise | adjective");
  return lines;
}

// Each line gets its line end, the last one too.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// The same two steps a bank goes through in the program's terms: read_bank_text finds faults of
// the text and splits it, then the drill's check_bank adds its own. Faults of both come back in
// one list.
tense::CheckedBank tense_bank(const std::string& text) {
  return tense::check_bank(teacher::read_bank_text(text));
}

joiner::CheckedBank joiner_bank(const std::string& text) {
  return joiner::check_bank(teacher::read_bank_text(text));
}

// One bad line and the full wording of its fault. The wording is compared to the letter, so a
// changed message has to be changed here as well.
struct FaultRow {
  const char* what;
  std::string line;      // put in place of line 6
  std::string expected;  // the one fault: "6: ..."
};

// Each row adds one bad line to a good bank and expects just that line's fault, so a single
// mistake must not set off a second message. An empty sentence, for instance, is not also reported
// for a verb that is not in it.
TEST(TenseBankFile, EachFaultIsReportedWithItsLine) {
  // The limits are 66 characters and two lines of 36 for the sentence, and 17 characters for the
  // verb. The three-line sentence has 65 characters, so its length passes; but 21 + 1 + 21 is
  // already more than 36, and so is the rest after the first break, 21 + 1 + 11 + 1 + 9 = 43. A
  // bar with nothing after it still makes a part, so "shines | " is a tense left out, not a line
  // of two parts.
  const FaultRow rows[] = {
      {"too few fields", "The sun shines. | shines",
       "6: the line has 2 parts, not 3: write it as sentence | verb | tense"},
      {"too many fields", "The sun shines. | shines | present | now",
       "6: the line has 4 parts, not 3: write it as sentence | verb | tense"},
      {"no bar at all", "The sun shines.",
       "6: the line has no \"|\": write it as sentence | verb | tense"},
      {"unknown tense", "The sun shines. | shines | presnt",
       "6: the tense \"presnt\" is not one of the six: write present, past, future, present "
       "perfect, past perfect or future perfect"},
      {"tense missing", "The sun shines. | shines | ",
       "6: the tense is missing: write present, past, future, present perfect, past perfect or "
       "future perfect after the second \"|\""},
      {"empty sentence", " | shines | present",
       "6: the sentence is missing: write it before the first \"|\""},
      {"sentence over 66 characters",
       "The sun shines on the hills and on the valleys and on all the towns. | shines | present",
       "6: the sentence has 68 characters, and the screen has room for 66: shorten it"},
      {"sentence of three lines",
       "Uncharacteristically, incomprehensibilities overwhelmed everyone. | overwhelmed | past",
       "6: the sentence takes 3 lines on the screen, which has room for 2: shorten it"},
      {"word wider than the screen",
       "Supercalifragilisticexpialidociousness rules. | rules | present",
       "6: the sentence has a word of more than 36 characters, wider than the screen: shorten "
       "it"},
      {"empty verb", "The sun shines. |  | present",
       "6: the verb is missing: write it after the first \"|\""},
      {"verb over 17 characters",
       "The house will have been painted. | will have been painted | future perfect",
       "6: the verb has 22 characters, and the screen has room for 17: choose a sentence with a "
       "shorter verb"},
      {"verb that cannot be typed", "The rock&roll band plays. | rock&roll | present",
       "6: pupils cannot type \"&\" in the verb \"rock&roll\": write the verb without it"},
      {"verb with a capital", "Tom Runs home. | Runs | present",
       "6: write the verb \"Runs\" in lower case, as pupils type it: runs"},
      {"verb with a Latin-1 capital", "Il \xC3\x89TAIT l\xC3\xA0. | \xC3\x89TAIT | past",
       "6: write the verb \"\xC3\x89TAIT\" in lower case, as pupils type it: \xC3\xA9tait"},
      {"capital helping verb", "Will you come? | Will come | future",
       "6: write the verb \"Will come\" in lower case, as pupils type it: will come"},
      {"verb words with two blanks", "The boat will dock. | will  dock | future",
       "6: write one blank between the words of the verb \"will  dock\""},
      {"verb not in the sentence", "The boat will dock soon. | will sail | future",
       "6: the words of the verb \"will sail\" are not in the sentence in that order: copy them "
       "from the sentence"},
      {"verb words in another order", "Will the boat dock? | dock will | present",
       "6: the words of the verb \"dock will\" are not in the sentence in that order: copy them "
       "from the sentence"},
      {"future without will or shall", "The boat docks soon. | docks | future",
       "6: the verb \"docks\" does not begin with \"will\" or \"shall\", as a verb in the "
       "future tense does: check the verb and its tense"},
      {"future that only looks like will", "Willow grows fast. | willow | future",
       "6: the verb \"willow\" does not begin with \"will\" or \"shall\", as a verb in the "
       "future tense does: check the verb and its tense"},
      {"present perfect without have or has", "They had eaten. | had eaten | present perfect",
       "6: the verb \"had eaten\" does not begin with \"have\" or \"has\", as a verb in the "
       "present perfect tense does: check the verb and its tense"},
      {"past perfect without had", "They have eaten. | have eaten | past perfect",
       "6: the verb \"have eaten\" does not begin with \"had\", as a verb in the past perfect "
       "tense does: check the verb and its tense"},
      {"future perfect without have", "She will write. | will write | future perfect",
       "6: the verb \"will write\" does not begin with \"will have\" or \"shall have\", as a "
       "verb in the future perfect tense does: check the verb and its tense"},
      {"future perfect without will", "She has written. | has written | future perfect",
       "6: the verb \"has written\" does not begin with \"will have\" or \"shall have\", as a "
       "verb in the future perfect tense does: check the verb and its tense"},
      {"character beyond Latin-1", "\xC5\x81ukasz runs home. | runs | present",
       "6: the screen cannot show \"\xC5\x81\": write the line without it"},
      {"control character", "The sun\x01 shines. | shines | present",
       "6: the line holds an invisible character that the screen cannot show, after \"The "
       "sun\": delete it (type that part again)"},
      {"not UTF-8", "Jos\xE9 runs. | runs | present",
       "6: the line is not UTF-8 text: save the file again, choosing UTF-8 as its encoding"},
      {"tab inside a field", "The\tsun shines. | shines | present",
       "6: a tab between words cannot be shown on the screen: write a blank instead"},
      {"second title", "title: Again",
       "6: a second title line: a bank has one title, so delete this line or the first"},
  };
  for (const FaultRow& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::string> lines = good_tense_lines();
    lines.insert(lines.begin() + 5, row.line);  // becomes line 6
    const tense::CheckedBank bank = tense_bank(joined(lines));
    // Comparing whole lists also catches a surplus fault, not just a wrong one.
    EXPECT_EQ(lines_of(bank.faults), std::vector<std::string>{row.expected});
  }
}

// Five of the thirteen sentences are replaced, so the count stays at the minimum. Record i comes
// from lines[i + 1], since the title makes no record.
TEST(TenseBankFile, GoodLinesAreKeptAsTheScreenShowsThem) {
  std::vector<std::string> lines = good_tense_lines();
  // Blanks and a tab around the parts are dropped, and the tense may be written with a capital.
  lines[1] = "  Zoë will not come.\t|  will come |Future ";
  // The words of the verb may stand apart in the sentence as long as their order is kept: "Have"
  // and "been" have two words between them. Capitals do not matter for this match.
  lines[2] = "Have you ever been to Lyon? | have been | present perfect";
  // "Shall we have left" gives "shall have left": the question's word order still yields a verb
  // that begins with "shall have", as the future perfect needs.
  lines[3] = "Shall we have left by then? | shall have left | future perfect";
  lines[4] = "Will you run? | will run | future";
  // The sentence has a capital accented letter and the verb a small one, so the match has to
  // ignore capitals beyond plain a to z.
  lines[5] = "\xC3\x89TAIT-il l\xC3\xA0 ? | \xC3\xA9tait-il | past";
  const tense::CheckedBank bank = tense_bank(joined(lines));
  EXPECT_EQ(lines_of(bank.faults), std::vector<std::string>{});
  ASSERT_EQ(bank.records.size(), 13u);
  EXPECT_EQ(bank.title, "Our tenses");
  // The file is UTF-8, the records are Latin-1: the two bytes of the accented letter have become
  // the single byte EB. Lengths counted in characters therefore agree with the columns on the
  // screen.
  EXPECT_EQ(bank.records[0].sentence, "Zo\xEB will not come.");
  EXPECT_EQ(bank.records[0].verb, "will come");
  EXPECT_EQ(bank.records[0].tense, tense::Tense::Future);
  EXPECT_EQ(bank.records[1].tense, tense::Tense::PresentPerfect);
  EXPECT_EQ(bank.records[2].tense, tense::Tense::FuturePerfect);
  EXPECT_EQ(bank.records[3].verb, "will run");
  // The hyphen stays inside the verb, and the accented letter is one byte, E9.
  EXPECT_EQ(bank.records[4].verb, "\xE9tait-il");
}

// Works as the tense test does, with the joiner drill's own parts and limits.
TEST(JoinerBankFile, EachFaultIsReportedWithItsLine) {
  // The sentence has one row of 36 characters, and the diagram takes 10 for the subject, 4 for the
  // linking verb and 9 for the complement. The long examples for the diagram are one over:
  // "grandmother" has 11, "seems" 5 and "remarkable" 10. Unlike the tense verb, the subject must
  // have the sentence's own capitals, and the fault quotes the form to write. A final bar makes a
  // fifth, empty part, so that line is told its kind is missing, while the line without the bar is
  // told it has 4 parts.
  const FaultRow rows[] = {
      {"too few fields", "The owl was wise. | owl | was | wise",
       "6: the line has 4 parts, not 5: write it as sentence | subject | linking verb | "
       "complement | noun or adjective"},
      {"one field", "The owl was wise.",
       "6: the line has no \"|\": write it as sentence | subject | linking verb | complement | "
       "noun or adjective"},
      {"unknown kind", "The owl was wise. | owl | was | wise | adverb",
       "6: the last part says \"adverb\": write noun or adjective, as the complement is"},
      {"kind missing", "The owl was wise. | owl | was | wise |",
       "6: whether the complement is a noun or an adjective is missing: write noun or adjective "
       "after the fourth \"|\""},
      {"sentence over 36 characters",
       "The old brown owl was wise and kind too. | owl | was | wise | adjective",
       "6: the sentence has 40 characters, and the screen has room for 36: shorten it"},
      {"subject over 10 characters",
       "The grandmother was wise. | grandmother | was | wise | adjective",
       "6: the subject has 11 characters, and the diagram has room for 10: choose a sentence "
       "with a shorter subject"},
      {"verb over 4 characters", "The owl seems wise. | owl | seems | wise | adjective",
       "6: the linking verb has 5 characters, and the diagram has room for 4: choose a sentence "
       "with a shorter linking verb"},
      {"complement over 9 characters",
       "The owl was remarkable. | owl | was | remarkable | adjective",
       "6: the complement has 10 characters, and the diagram has room for 9: choose a sentence "
       "with a shorter complement"},
      {"subject with a sign pupils cannot type", "R&D was busy. | R&D | was | busy | adjective",
       "6: pupils cannot type \"&\" in the subject \"R&D\": choose a sentence with another "
       "subject"},
      {"subject capitalised otherwise", "The Owl was wise. | owl | was | wise | adjective",
       "6: write the subject \"owl\" as the sentence has it, since pupils copy its capitals: "
       "\"Owl\""},
      {"name written in lower case", "Bob was wise. | bob | was | wise | adjective",
       "6: write the subject \"bob\" as the sentence has it, since pupils copy its capitals: "
       "\"Bob\""},
      {"complement not in the sentence", "The owl was wise. | owl | was | clever | adjective",
       "6: the complement \"clever\" is not a word of the sentence: copy it from the sentence"},
      {"verb not in the sentence", "The owl is wise. | owl | was | wise | adjective",
       "6: the linking verb \"was\" is not a word of the sentence: copy it from the sentence"},
      {"empty subject", "The owl was wise. |  | was | wise | adjective",
       "6: the subject is missing: write it after the first \"|\""},
      {"empty complement", "The owl was wise. | owl | was |  | adjective",
       "6: the complement is missing: write it after the third \"|\""},
      {"character beyond Latin-1", "The owl was \xE2\x82\xAC wise. | owl | was | wise | adjective",
       "6: the screen cannot show \"\xE2\x82\xAC\": write the line without it"},
  };
  for (const FaultRow& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::string> lines = good_joiner_lines();
    // The good sentences all stay, so the bank keeps its thirteen whatever becomes of this line.
    lines.insert(lines.begin() + 5, row.line);
    const joiner::CheckedBank bank = joiner_bank(joined(lines));
    EXPECT_EQ(lines_of(bank.faults), std::vector<std::string>{row.expected});
  }
}

// Six sentences are replaced, and record i again comes from lines[i + 1].
TEST(JoinerBankFile, GoodLinesAreKeptAsTheScreenShowsThem) {
  std::vector<std::string> lines = good_joiner_lines();
  // The kind is taken in capitals as well. The apostrophe in the sentence's first word belongs to
  // the word and does not disturb the search for "dog".
  lines[1] = "Chloé's dog is a terrier. | dog | is | terrier | NOUN";
  // The quotation marks and the exclamation mark touch the words they enclose, yet "Tigers" and
  // "fierce" must still be found as whole words.
  lines[2] = "\"Tigers are fierce!\" | Tigers | are | fierce | adjective";
  lines[3] = "Bob was happy. | Bob | was | happy | adjective";
  lines[4] = "I am Zoë. | I | am | Zoë | noun";
  // Here the apostrophe is part of the complement: just the full stop after "Tom's" is left out of
  // the word.
  lines[5] = "That owl is Tom's. | owl | is | Tom's | noun";
  lines[6] = "The café was busy. | café | was | busy | adjective";
  const joiner::CheckedBank bank = joiner_bank(joined(lines));
  EXPECT_EQ(lines_of(bank.faults), std::vector<std::string>{});
  ASSERT_EQ(bank.records.size(), 13u);
  // One byte, E9, stands for the accented letter, as in the tense records.
  EXPECT_EQ(bank.records[0].sentence, "Chlo\xE9's dog is a terrier.");
  EXPECT_EQ(bank.records[0].complement_kind, joiner::ComplementKind::PredicateNoun);
  EXPECT_EQ(bank.records[1].complement_kind, joiner::ComplementKind::PredicateAdjective);
  EXPECT_EQ(bank.records[2].subject, "Bob");
  EXPECT_EQ(bank.records[3].subject, "I");
  EXPECT_EQ(bank.records[3].complement, "Zo\xEB");
  EXPECT_EQ(bank.records[5].subject, "caf\xE9");
}

// text is the bank's contents in one test and the path of a file in another. expected lists all
// the faults in their order, and may hold more than one.
struct FileRow {
  const char* what;
  std::string text;
  std::vector<std::string> expected;
};

// Faults of the file as a whole, the same for both drills.
TEST(BankFile, FaultsOfTheWholeFileHaveTheirLines) {
  const std::string good = "The cat sleeps. | sleeps | present\n";
  std::string thirteen;
  for (int i = 0; i < 13; ++i) thirteen += good;
  std::string too_many = "title: Many\n";
  for (int i = 0; i < 1001; ++i) too_many += good;
  const FileRow rows[] = {
      {"no title",
       thirteen,
       {"1: the bank must begin with its title line, such as \"title: Our own sentences\""}},
      {"empty title",
       "title:   \n" + thirteen,
       {"1: the title is empty: write the bank's name after \"title:\", such as \"title: Our "
        "own sentences\""}},
      {"title too long for the menu",
       "title: Sentences for the second form, term one\n" + thirteen,
       {"1: the title has 39 characters, and the menu has room for 18: shorten it"}},
      {"twelve sentences",
       "title: Short\n\n" + thirteen.substr(good.size()),
       {"14: 12 sentences, and a lesson needs 13: add 1 more"}},
      {"empty file",
       "",
       {"1: the title line is missing: begin the bank with a line such as \"title: Our own "
        "sentences\"",
        "1: 0 sentences, and a lesson needs 13: add 13 more"}},
      {"more than a thousand",
       too_many,
       {"1002: more than 1000 sentences, the most a bank holds: make two banks of it"}},
      {"one sentence",
       "title: One\n" + good,
       {"2: 1 sentence, and a lesson needs 13: add 12 more"}},
      {"a tab in the title",
       "title: Our\ttenses\n" + thirteen,
       {"1: the title holds a tab: write blanks between its words"}},
      {"a title of no-break blanks and soft hyphens",
       "title: \xC2\xA0\xC2\xAD\xC2\xA0\n" + thirteen,
       {"1: the title is empty: write the bank's name after \"title:\", such as \"title: Our "
        "own sentences\""}},
      {"a right-to-left mark is found by the words before it, never echoed",
       "title: Ours\xE2\x80\x8F\n" + thirteen,
       {"1: the line holds an invisible character that the screen cannot show, after \"title: "
        "Ours\": delete it (type that part again)"}},
      {"an invisible character at the start of the line",
       "title: Ours\n\xE2\x80\x8FThe cat sleeps. | sleeps | present\n" + thirteen,
       {"2: the line holds an invisible character that the screen cannot show, at its start: "
        "delete it (type the line again)"}},
      {"a long line shows the last words before the invisible character",
       "title: Ours\nOn a very long and winding road\xE2\x80\x8B it rains. | rains | present\n" +
           thirteen,
       {"2: the line holds an invisible character that the screen cannot show, after \"and "
        "winding road\": delete it (type that part again)"}},
      {"a letter beyond the screen's is shown",
       "title: Our \xC5\x81odz\n" + thirteen,
       {"1: the screen cannot show \"\xC5\x81\": write the line without it"}},
  };
  for (const FileRow& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(lines_of(tense_bank(row.text).faults), row.expected);
  }
}

TEST(BankFile, CommentsBlankLinesByteOrderMarkAndLineEndsKeepTheLineNumbers) {
  // The byte order mark has to be taken off first, or the first line would not begin with "#" and
  // would be read as something other than a comment. The title may be indented and may follow
  // comments and blank lines.
  std::string text = "\xEF\xBB\xBF# Our bank\r\n\r\n  title: Ours\r\n";
  for (int i = 0; i < 13; ++i) text += "   # a comment\r\nThe cat sleeps. | sleeps | present\r\n";
  // "sleep" is part of "sleeps" but not a word of the sentence, so whole words must be compared.
  // The line also proves the count: skipped lines still have numbers.
  text += "The cat sleeps. | sleep | present\r\n";  // line 30
  const tense::CheckedBank bank = tense_bank(text);
  EXPECT_EQ(bank.title, "Ours");
  // Fourteen sentences are written and thirteen kept, because the faulty one makes no record.
  EXPECT_EQ(bank.records.size(), 13u);
  EXPECT_EQ(lines_of(bank.faults),
            std::vector<std::string>{
                "30: the words of the verb \"sleep\" are not in the sentence in that order: copy "
                "them from the sentence"});
}

TEST(BankFile, EveryFaultAtOnceSortedByLineAndAtMostAHundredListed) {
  std::vector<std::string> lines = good_tense_lines();
  // The later line is spoiled first, though the order of these two statements cannot matter to the
  // result. Just eleven good sentences are left, yet no fault about too few is expected: the count
  // is of the sentences written, and those are still thirteen.
  lines[9] = "The cat sleeps. | sleeps | nap";
  lines[2] = "The cat sleeps. | sleeps";
  const tense::CheckedBank bank = tense_bank(joined(lines));
  EXPECT_EQ(teacher::describe_bank_faults("banks/cats.tense.txt", bank.faults),
            "banks/cats.tense.txt:3: the line has 2 parts, not 3: write it as sentence | verb | "
            "tense\n"
            "banks/cats.tense.txt:10: the tense \"nap\" is not one of the six: write present, "
            "past, future, present perfect, past perfect or future perfect\n");

  std::vector<teacher::BankFault> many;
  for (int line = 150; line > 0; --line) many.push_back({line, "wrong"});
  const std::string listed = teacher::describe_bank_faults("b.txt", many);
  EXPECT_EQ(listed.substr(0, 26), "b.txt:1: wrong\nb.txt:2: wr");
  // A hundred of the 150 faults are listed, and the other 50 are given as a number on a last line.
  EXPECT_NE(listed.find("b.txt:100: wrong\nb.txt: 50 more faults\n"), std::string::npos);
  EXPECT_EQ(listed.find("b.txt:101:"), std::string::npos);
}

TEST(BankFile, FilesThatCannotBeReadGiveOneFault) {
  test_support::TempFolder folder;
  std::filesystem::create_directory(folder / "a-folder.tense.txt");
  // One byte over the limit. The contents are one long comment, so the size is the thing to be
  // complained of.
  folder.write("huge.tense.txt", std::string(teacher::kBankFileMostBytes + 1, '#'));
  // The first link points to a name that does not exist yet, which a symbolic link may do; the
  // second closes the circle.
  std::filesystem::create_symlink(folder / "loop-b.tense.txt", folder / "loop-a.tense.txt");
  std::filesystem::create_symlink(folder / "loop-a.tense.txt", folder / "loop-b.tense.txt");
  const FileRow rows[] = {
      {"missing",
       (folder / "none.tense.txt").string(),
       {"0: there is no such file: check its name and its folder"}},
      {"a folder",
       (folder / "a-folder.tense.txt").string(),
       {"0: this is a folder, not a bank: name the bank file inside it"}},
      {"a device",
       "/dev/null",
       {"0: this is not a text file: a bank is a text file saved by an editor"}},
      {"a loop of links",
       (folder / "loop-a.tense.txt").string(),
       {"0: the file is a link that leads round in a circle, never to a bank: link it to the "
        "bank file itself"}},
      {"too large",
       (folder / "huge.tense.txt").string(),
       {"0: the file is far larger than a bank of 1000 sentences: is it the right file?"}},
  };
  for (const FileRow& row : rows) {
    SCOPED_TRACE(row.what);
    // No drill's check is run here, so the faults are those of reading alone, without one about a
    // title or the number of sentences.
    EXPECT_EQ(lines_of(teacher::read_bank_file(row.text).faults), row.expected);
  }
  EXPECT_EQ(teacher::describe_bank_faults("none.txt", {{0, "no such file"}}),
            "none.txt: no such file\n");
}

// A file the teacher may not read says why, as the system does.
TEST(BankFile, AnUnreadableFileSaysWhy) {
  // Root may open a file whatever its permissions say, so the fault could not be brought about.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  test_support::TempFolder folder;
  const auto file = folder.write("locked.tense.txt", "title: Locked\n");
  // Takes away the right to read the file. The folder can still be removed afterwards, since
  // deleting a file needs rights to its folder, not to the file.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // The words in brackets are the system's own text for the error.
  EXPECT_EQ(lines_of(teacher::read_bank_file(file).faults),
            std::vector<std::string>{"0: you may not read this file: ask whoever looks after the "
                                     "computer to let you read it (Permission denied)"});
}

// The banks shipped as examples are whole lessons without a fault.
TEST(BankFile, TheShippedExamplesHaveNoFault) {
  // Built from the source folder, so the test finds the banks whatever folder it is started in.
  const std::filesystem::path banks = std::filesystem::path(TEST_SOURCE_DIR) / "docs/examples";
  // The variable has the name of the namespace, but tense::check_bank still finds the namespace,
  // because a name before :: is not looked up among variables.
  const tense::CheckedBank tense =
      tense::check_bank(teacher::read_bank_file(banks / "seaside.tense.txt"));
  EXPECT_EQ(lines_of(tense.faults), std::vector<std::string>{});
  // At least the minimum and not an exact number, so an example may be given more sentences
  // without a change here.
  EXPECT_GE(tense.records.size(), teacher::kBankFewestSentences);
  const joiner::CheckedBank joiner =
      joiner::check_bank(teacher::read_bank_file(banks / "animals.joiner.txt"));
  EXPECT_EQ(lines_of(joiner.faults), std::vector<std::string>{});
  EXPECT_GE(joiner.records.size(), teacher::kBankFewestSentences);
}

// A name belongs to a drill when it ends in a dot, the program's name and ".txt", with something
// before that. The capital in "a.Tense.txt" and the further ending ".bak" each rule a name out.
TEST(BankFile, TheFileNameSaysTheDrill) {
  struct Row {
    std::string name;
    std::string program;
    bool is_of;
  };
  const std::vector<Row> rows = {
      {"seaside.tense.txt", "tense", true},   {"seaside.tense.txt", "joiner", false},
      {"animals.joiner.txt", "joiner", true}, {".tense.txt", "tense", false},  // no NAME
      {"tense.txt", "tense", false},          {"seaside.tense.txt.bak", "tense", false},
      {"seaside.tense", "tense", false},      {"seaside-tense.txt", "tense", false},
      {"a.Tense.txt", "tense", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name + " for " + row.program);
    EXPECT_EQ(teacher::is_bank_file_of(row.name, row.program), row.is_of);
  }
}

TEST(BankFile, SentenceWordsLeaveOutThePunctuationAround) {
  // Marks inside a word stay, as in "Steve's", "germ-free" and "o'clock"; quotation marks, commas,
  // brackets and full stops around it go. Several blanks in a row make no empty word between them.
  const std::vector<std::string_view> expected = {"Steve's",   "voice",   "was",
                                                  "germ-free", "o'clock", "Yes"};
  // The text is a literal, which lasts for the whole program, so views into it are still valid
  // when they are compared.
  EXPECT_EQ(teacher::sentence_words("  \"Steve's voice   was germ-free, o'clock!\" (Yes.)"),
            expected);
}

// The check counts a sentence's lines as the screen breaks them: the same sentences shown
// by the tense drill end on the row the count says.
TEST(BankFile, LinesCountedAsTheScreenBreaksThem) {
  // The second sentence has exactly 36 characters, the width itself, and so is broken: "ch." goes
  // to a second line. The fourth takes three lines, more than a bank may hold, but the two ways of
  // counting must agree there as well.
  const std::string sentences[] = {
      "The cat sleeps.",
      "A sentence of exactly thirty-six ch.",
      "Many a weary traveler has stopped to rest at this mountain spring.",
      "Uncharacteristically, incomprehensibilities overwhelmed everyone.",
      "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
  };
  for (const std::string& sentence : sentences) {
    SCOPED_TRACE(sentence);
    // A new console for each sentence, so that nothing is left on the screen from the one before.
    std::ostringstream events;
    rt::HeadlessBackend backend(events, 36000);
    rt::Console console(backend, backend, backend.events(), {});
    shell::Lesson lesson(console, tense::kLessonSettings);
    const int last_row = lesson.show_sentence(sentence).last_row;
    // The width and the break character have to be those the tense drill wraps its sentences with;
    // otherwise the two counts would be of different things.
    const std::optional<int> lines = shell::paragraph_line_count(sentence, 36, " ");
    // Stops here if a word was too long, since the next line reads the value.
    ASSERT_TRUE(lines.has_value());
    // The first line is on row 7 and each further one two rows lower, so two lines end on row 9
    // and three on row 11.
    EXPECT_EQ(last_row, 7 + 2 * (*lines - 1));
  }
}

}  // namespace
