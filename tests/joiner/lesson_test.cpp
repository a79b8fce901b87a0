// Whole lessons played headless: the opening, practice and scoring, right and wrong
// answers, the corrections, the words on the form, and the score report.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "joiner/bank_check.h"
#include "joiner/joiner_drill.h"
#include "lesson_rig.h"
#include "teacher/bank_file.h"

namespace {

using joiner_test::LessonRig;
using joiner_test::RecordText;
using joiner_test::ScreenRows;
using joiner_test::text_at;
using joiner_test::trimmed_row;

constexpr std::array<const char*, 6> kPraise = {
    "Great!", "Fantastic!", "Super!", "Nice going!!", "Yes!  Yes!  Yes!", "That's great!"};

int centred_column(const std::string& text) { return 20 - static_cast<int>(text.size()) / 2; }

std::string padded(int column, const std::string& text) {
  return std::string(column - 1, ' ') + text;
}

bool is_centred_praise(const std::string& row) {
  return std::any_of(kPraise.begin(), kPraise.end(), [&](const char* praise) {
    return row == padded(centred_column(praise), praise);
  });
}

struct Answers {
  bool verb, subject, complement;
};

// A wrong answer that can be typed: the word in lower case when that changes it,
// otherwise letters no answer of the bank is.
std::string wrong_for(const std::string& right) {
  std::string lower = right;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower != right ? lower : "xq";
}

// Queues the three answers of the sentence at `position`, marking the screens the pupil
// sees after each answer, and the key that follows the complement.
void answer_sentence(LessonRig& rig, int position, Answers a, const std::string& after) {
  const RecordText r(rig.drill.record(rig.drill.sentence_order_at(position)));
  const std::string tag = std::to_string(position);
  rig.mark("typing " + tag);
  rig.type((a.verb ? r.linking_verb : wrong_for(r.linking_verb)) + "\r");
  rig.mark("verb " + tag);
  rig.type(" ");
  rig.type((a.subject ? r.subject : wrong_for(r.subject)) + "\r");
  rig.mark("subject " + tag);
  rig.type(" ");
  rig.type((a.complement ? r.complement : wrong_for(r.complement)) + "\r");
  rig.mark("complement " + tag);
  rig.type(after);
}

// What the pupil saw for the sentence at `position`, answered as `a`.
void expect_sentence_screens(const LessonRig& rig, int position, Answers a) {
  const RecordText r(rig.drill.record(rig.drill.sentence_order_at(position)));
  const std::string tag = std::to_string(position);
  SCOPED_TRACE("position " + tag + ": " + r.sentence);

  const ScreenRows verb = rig.rows_at("verb " + tag);
  // Row 8 also holds the sides of the frame, row 12 the dividers of the form.
  EXPECT_EQ(text_at(verb, 8, centred_column(r.sentence), r.sentence.size()), r.sentence);
  EXPECT_EQ(trimmed_row(verb, 16),
            "The verb is: " + (a.verb ? r.linking_verb : wrong_for(r.linking_verb)));
  if (a.verb) {
    EXPECT_TRUE(is_centred_praise(trimmed_row(verb, 18))) << trimmed_row(verb, 18);
  } else {
    const std::string line = "The verb is " + r.linking_verb + ".";
    EXPECT_EQ(trimmed_row(verb, 18), padded(centred_column(line), line));
  }
  EXPECT_EQ(trimmed_row(verb, 21), padded(5, "Place the verb on the red line."));
  EXPECT_EQ(text_at(verb, 12, 20, r.linking_verb.size()), r.linking_verb);

  const ScreenRows subject = rig.rows_at("subject " + tag);
  EXPECT_EQ(trimmed_row(subject, 16),
            "The subject is: " + (a.subject ? r.subject : wrong_for(r.subject)));
  if (a.subject) {
    EXPECT_TRUE(is_centred_praise(trimmed_row(subject, 18))) << trimmed_row(subject, 18);
  } else {
    // The white box covers the blank before the word and the full stop after it.
    const int start = centred_column("The subject is " + r.subject + ".");
    EXPECT_EQ(text_at(subject, 18, start, 14), "The subject is");
    EXPECT_EQ(text_at(subject, 18, start + 15, r.subject.size()), r.subject);
  }
  EXPECT_EQ(trimmed_row(subject, 21), padded(2, "Place the subject on the white line."));
  EXPECT_NE(subject[11].find(r.subject), std::string::npos);
  EXPECT_EQ(text_at(subject, 12, 20, r.linking_verb.size()), r.linking_verb);

  const bool noun = r.complement_kind == joiner::ComplementKind::PredicateNoun;
  const std::string kind = noun ? "noun" : "adjective";
  const ScreenRows complement = rig.rows_at("complement " + tag);
  EXPECT_EQ(
      trimmed_row(complement, 16),
      "The predicate " + kind + " is: " + (a.complement ? r.complement : wrong_for(r.complement)));
  if (a.complement) {
    EXPECT_TRUE(is_centred_praise(trimmed_row(complement, 18))) << trimmed_row(complement, 18);
  } else {
    const std::string lead = "The predicate " + kind + " is";
    const int start = centred_column(lead + " " + r.complement + ".");
    EXPECT_EQ(text_at(complement, 18, start, lead.size()), lead);
    EXPECT_EQ(
        text_at(complement, 18, start + static_cast<int>(lead.size()) + 1, r.complement.size()),
        r.complement);
  }
  const std::string placement =
      "The " + kind + " goes on the " + (noun ? "last line." : "blue line.");
  EXPECT_EQ(trimmed_row(complement, 21), padded(centred_column(placement), placement));
  EXPECT_EQ(text_at(complement, 12, 30, r.complement.size()), r.complement);
}

// Record 1 practised first with a wrong verb and complement, then ten scored sentences
// with right and wrong answers mixed; "n" at the end leaves for the menu.
TEST(JoinerLesson, OnePracticeSentenceThenTenScored) {
  LessonRig rig(joiner_test::clock_with_first_record(1));
  rig.drill.start_up();
  rig.type("n\r");
  rig.type("Ann\r");
  rig.type("Lee\r");
  const Answers practice{false, true, false};
  answer_sentence(rig, 1, practice, "n\r");
  int right = 0;
  std::array<Answers, 10> scored{};
  for (int i = 0; i < 10; ++i) {
    scored[i] = {i % 2 == 0, i % 3 != 0, i < 7};
    right += scored[i].verb + scored[i].subject + scored[i].complement;
    answer_sentence(rig, i + 2, scored[i], " ");
  }
  rig.mark("report");
  rig.type("n\r");

  const std::optional<rt::ProgramExit> exit = rig.play();
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->kind, rt::ProgramExit::Kind::RunProgram);
  EXPECT_EQ(exit->program, "menu");
  EXPECT_FALSE(rig.unwound) << "the lesson's normal end unwound the drill";
  EXPECT_EQ(rig.backend.queued_keys(), 0u);
  EXPECT_EQ(rig.drill.score().answers, 30);
  EXPECT_EQ(rig.drill.score().right, right);
  ASSERT_EQ(right, 18);

  // The worked corrections of record 1: "was" boxed in magenta from column 24 of the line
  // centred from column 12; "silent" boxed in white in the line centred from column 3.
  const auto verb_screen = rig.screen_at("verb 1");
  EXPECT_EQ(trimmed_row(joiner_test::rows_of(verb_screen), 18), padded(12, "The verb is was."));
  for (auto [x, y] : {std::pair{180, 145}, {212, 133}, {179, 146}, {213, 132}, {180, 140}}) {
    EXPECT_EQ(joiner_test::pixel_of(verb_screen, x, y), 2) << x << "," << y;
  }
  EXPECT_EQ(joiner_test::pixel_of(verb_screen, 181, 144), 0);
  const auto complement_screen = rig.screen_at("complement 1");
  EXPECT_EQ(text_at(joiner_test::rows_of(complement_screen), 18, 3, 26),
            "The predicate adjective is");
  EXPECT_EQ(text_at(joiner_test::rows_of(complement_screen), 18, 30, 6), "silent");
  EXPECT_EQ(joiner_test::pixel_of(complement_screen, 8 * 29 - 4, 140), 3);
  EXPECT_EQ(trimmed_row(joiner_test::rows_of(complement_screen), 24),
            padded(8, " Another Example? (Y/N)"));

  // The practice label shows while practising only.
  EXPECT_EQ(trimmed_row(rig.rows_at("typing 1"), 24), padded(12, "Practice Sentence"));
  EXPECT_EQ(trimmed_row(rig.rows_at("typing 2"), 24), "");

  expect_sentence_screens(rig, 1, practice);
  for (int i = 0; i < 10; ++i) expect_sentence_screens(rig, i + 2, scored[i]);

  const ScreenRows report = rig.rows_at("report");
  EXPECT_EQ(trimmed_row(report, 13), " You got 18 right out of 30 problems,");
  EXPECT_EQ(trimmed_row(report, 15), " Ann.  That's 60%.");
  EXPECT_EQ(trimmed_row(report, 17), " Do you want to play again?");
  EXPECT_EQ(trimmed_row(report, 8), "");
}

// Three practice sentences (the question comes twice, then scoring begins on its own),
// a first name too long to wrap, and "y" to play again.
TEST(JoinerLesson, ThreePracticeSentencesThenPlayAgain) {
  LessonRig rig(10 * 3600.0 + 0.5);
  rig.drill.start_up();
  const std::string long_name(40, 'm');
  rig.type("N\r");
  rig.type(long_name + "\r");
  rig.type("Lee\r");
  answer_sentence(rig, 1, {true, true, true}, "y\r");
  answer_sentence(rig, 2, {false, false, false}, "Y\r");
  answer_sentence(rig, 3, {true, false, true}, " ");
  for (int i = 0; i < 10; ++i) answer_sentence(rig, i + 4, {i != 4, true, true}, " ");
  rig.mark("too long");
  rig.type("x");
  rig.mark("report");
  rig.type("y\r");

  const std::optional<rt::ProgramExit> exit = rig.play();
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->kind, rt::ProgramExit::Kind::Restart);
  EXPECT_EQ(rig.backend.queued_keys(), 0u);
  EXPECT_EQ(rig.drill.score().answers, 30);
  EXPECT_EQ(rig.drill.score().right, 29);
  EXPECT_EQ(rig.drill.pupil_names().first, long_name);

  expect_sentence_screens(rig, 2, {false, false, false});
  expect_sentence_screens(rig, 3, {true, false, true});
  for (int i = 0; i < 10; ++i) expect_sentence_screens(rig, i + 4, {i != 4, true, true});
  EXPECT_EQ(trimmed_row(rig.rows_at("typing 3"), 24), padded(12, "Practice Sentence"));
  EXPECT_EQ(trimmed_row(rig.rows_at("typing 4"), 24), "");

  const ScreenRows too_long = rig.rows_at("too long");
  EXPECT_EQ(trimmed_row(too_long, 13), " You got 29 right out of 30 problems,");
  EXPECT_EQ(trimmed_row(too_long, 16), "WORD TOO LONG");
  const ScreenRows report = rig.rows_at("report");
  EXPECT_EQ(trimmed_row(report, 17), " Do you want to play again?");
  EXPECT_EQ(trimmed_row(report, 23), "");
}

// Only the answer keys reach the field: a capital outside the set and a blank are
// dropped, the hyphen of "germ-free" is taken.
TEST(JoinerLesson, AnswerKeysDropCapitalsOutsideTheSet) {
  LessonRig rig(joiner_test::clock_with_first_record(23));  // "A sterile bandage is germ-free."
  rig.drill.start_up();
  rig.type("n\rAnn\rLee\r");
  rig.type("Bi Ns\r");
  rig.mark("verb");
  rig.type(" ");
  rig.type("Bbandage\r");
  rig.mark("subject");
  rig.type(" ");
  rig.type("germ-free\r");
  rig.mark("complement");
  rig.type("n\r");
  EXPECT_FALSE(rig.play()) << "the keys run out after the last answer";

  EXPECT_EQ(trimmed_row(rig.rows_at("verb"), 16), "The verb is: is");
  EXPECT_TRUE(is_centred_praise(trimmed_row(rig.rows_at("verb"), 18)));
  EXPECT_EQ(trimmed_row(rig.rows_at("subject"), 16), "The subject is: bandage");
  EXPECT_TRUE(is_centred_praise(trimmed_row(rig.rows_at("subject"), 18)));
  EXPECT_EQ(trimmed_row(rig.rows_at("complement"), 16), "The predicate adjective is: germ-free");
  EXPECT_TRUE(is_centred_praise(trimmed_row(rig.rows_at("complement"), 18)));
  EXPECT_EQ(rig.drill.score().right, 0) << "practice is not counted";
  EXPECT_EQ(rig.drill.score().mode, shell::ScoreMode::Scoring);
  EXPECT_EQ(rig.drill.score().scored_sentences, 1);
}

// Each wrong answer's correction boxes the right word in the colour of its line on the
// form: the verb in magenta (the red line), the subject and the complement in white.
TEST(JoinerLesson, EachCorrectionBoxesTheWordInTheColourOfItsLine) {
  LessonRig rig(joiner_test::clock_with_first_record(1));  // "The city was silent."
  rig.drill.start_up();
  rig.type("n\rAnn\rLee\r");
  answer_sentence(rig, 1, {false, false, false}, "n\r");
  EXPECT_FALSE(rig.play()) << "the keys run out after the last answer";

  struct BoxCase {
    const char* screen;  // the mark after the answer
    std::string correction;
    std::string word;
    int colour;
  };
  const BoxCase cases[] = {
      {"verb 1", "The verb is ", "was", rt::kMagenta},
      {"subject 1", "The subject is ", "city", rt::kWhite},
      {"complement 1", "The predicate adjective is ", "silent", rt::kWhite},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.screen);
    const joiner_test::ScreenCopy screen = rig.screen_at(c.screen);
    const std::string line = c.correction + c.word + ".";
    const int word_col = centred_column(line) + static_cast<int>(c.correction.size());
    ASSERT_EQ(text_at(joiner_test::rows_of(screen), 18, word_col, c.word.size()), c.word);
    // Two outlines on each side, 4 and 5 pixels out from the word's cells, on pixel row 140
    // (the middle of text row 18).
    const int left = 8 * (word_col - 1);
    const int right = left + 8 * static_cast<int>(c.word.size());
    for (int x : {left - 4, left - 5, right + 4, right + 5}) {
      EXPECT_EQ(joiner_test::pixel_of(screen, x, 140), c.colour) << "x " << x;
    }
  }
}

// A whole lesson on BANK_TEXT, every answer typed right: each screen as a right answer's,
// and all 30 marked right.
void expect_a_lesson_all_right(const std::string& bank_text, const std::string& name) {
  const joiner::CheckedBank bank = joiner::check_bank(teacher::read_bank_text(bank_text));
  ASSERT_TRUE(bank.faults.empty()) << teacher::describe_bank_faults(name, bank.faults);

  LessonRig rig(36000, bank.records);
  rig.drill.start_up();
  rig.type("n\rAnn\rLee\r");
  const Answers right{true, true, true};
  answer_sentence(rig, 1, right, "n\r");
  for (int position = 2; position <= 11; ++position) answer_sentence(rig, position, right, " ");
  rig.type("n\r");
  ASSERT_TRUE(rig.play());

  for (int position = 1; position <= 11; ++position) {
    expect_sentence_screens(rig, position, right);
  }
  EXPECT_EQ(rig.drill.score().right, 30);
}

// A teacher's bank whose every answer is as long as the bank check lets it be: each is
// typed whole into its field and marked right, all thirty.
TEST(JoinerLesson, TheLongestAnswersABankMayHoldAreTypedWholeAndMarkedRight) {
  const std::string subject(joiner::kSubjectMostCharacters, 's');
  const std::string verb(joiner::kLinkingVerbMostCharacters, 'w');
  const std::string complement(joiner::kComplementMostCharacters, 'c');
  std::string text = "title: Longest answers\n";
  for (std::size_t k = 0; k < teacher::kBankFewestSentences; ++k) {
    text += "The " + subject + " " + verb + " " + complement + ". | " + subject + " | " + verb +
            " | " + complement + " | adjective\n";
  }
  expect_a_lesson_all_right(text, "longest");
}

// A teacher's bank whose subjects have capitals the built-in lessons never need ("Bob",
// "I", "Zoë"): the answer field takes them, and each is typed and marked right.
TEST(JoinerLesson, CapitalisedSubjectsOfATeachersBankAreTypedAndMarkedRight) {
  const std::string sentences[] = {
      "Bob was happy. | Bob | was | happy | adjective",
      "I am a pupil. | I | am | pupil | noun",
      "Zo\xC3\xAB is Quick. | Zo\xC3\xAB | is | Quick | adjective",
  };
  std::string text = "title: Our names\n";
  for (std::size_t k = 0; k < teacher::kBankFewestSentences; ++k) {
    text += sentences[k % std::size(sentences)] + "\n";
  }
  expect_a_lesson_all_right(text, "names");
}

TEST(JoinerLesson, EscapeAtTheInstructionsQuestionLeavesForTheMenu) {
  LessonRig rig(43200);
  rig.drill.start_up();
  rig.type("\x1b");
  const std::optional<rt::ProgramExit> exit = rig.play();
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->kind, rt::ProgramExit::Kind::RunProgram);
  EXPECT_EQ(exit->program, "menu");
}

}  // namespace
