// Start-up: the shuffled order and the tables the rest of the drill reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "joiner/joiner_drill.h"
#include "lesson_rig.h"

namespace {

using joiner::kSentenceCount;
using joiner_test::LessonRig;
using joiner_test::RecordText;

// Each call builds its own rig, so two results share nothing but the clock value passed in.
// Positions count from 1, and the value at each is a record number.
std::vector<int> order_after_start_up(double clock) {
  LessonRig rig(clock);
  rig.drill.start_up();
  std::vector<int> order;
  for (int p = 1; p <= kSentenceCount; ++p) order.push_back(rig.drill.sentence_order_at(p));
  return order;
}

TEST(JoinerStartUp, OrderIsAPermutationDrawnFromTheClock) {
  const std::vector<int> order = order_after_start_up(9 * 3600.0 + 17.25);
  // Sorted as a copy, because the drawn order itself is compared again below. Equality with 1 to
  // kSentenceCount rules out a repeated, missing or out-of-range record at once.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> every_record(kSentenceCount);
  for (int i = 0; i < kSentenceCount; ++i) every_record[i] = i + 1;
  EXPECT_EQ(sorted, every_record);

  EXPECT_EQ(order_after_start_up(9 * 3600.0 + 17.25), order) << "same clock, same order";
  EXPECT_NE(order_after_start_up(14 * 3600.0 + 3.5), order) << "another time, another order";
}

// Every answer must be typeable with the answer keys within the field lengths, and each
// word must stand in its sentence as it is typed.
TEST(JoinerStartUp, EveryAnswerOfTheBankCanBeTyped) {
  LessonRig rig(43200);
  rig.drill.start_up();
  int nouns = 0;
  // Here n is a record number, not a place in the shuffled order, so the clock chosen above does
  // not affect which record is checked.
  for (int n = 1; n <= kSentenceCount; ++n) {
    const RecordText r(rig.drill.record(n));
    SCOPED_TRACE("record " + std::to_string(n) + ": " + r.sentence);
    // Centred as the lesson tests expect, 36 characters start at column 20 - 36/2 = 2 and end at
    // column 37.
    EXPECT_LE(r.sentence.size(), 36u);
    for (const std::string* word : {&r.subject, &r.linking_verb, &r.complement}) {
      EXPECT_EQ(word->find_first_not_of(joiner::kAnswerKeys), std::string::npos) << *word;
      EXPECT_NE(r.sentence.find(*word), std::string::npos) << *word;
    }
    EXPECT_LE(r.subject.size(), 10u);
    EXPECT_LE(r.complement.size(), 10u);
    if (r.complement_kind == joiner::ComplementKind::PredicateNoun) ++nouns;
  }
  EXPECT_EQ(nouns, 14);
  // The lesson test of dropped keys starts from record 23 and types this hyphenated word, so
  // moving the record breaks that test too.
  EXPECT_EQ(rig.drill.record(23).complement, "germ-free");
  EXPECT_EQ(joiner::kind_name(joiner::ComplementKind::PredicateNoun), "noun");
  EXPECT_EQ(joiner::kind_name(joiner::ComplementKind::PredicateAdjective), "adjective");
  EXPECT_EQ(joiner::other_linking_verb(11), "");
  EXPECT_EQ(joiner::other_linking_verb(12), "taste");
  EXPECT_EQ(joiner::instruction_paragraph(4),
            "The forms of the verb `be' are the most common linking verbs.");
}

}  // namespace
