// The shape of every lesson, in both drills and in the banks a teacher writes for them:
// one to a few practice sentences, not scored, then a fixed number of scored ones.
#pragma once

namespace rt {

inline constexpr int kMostPracticeSentences = 3;
inline constexpr int kScoredSentences = 10;
// The most sentences one lesson shows, none twice: what a bank must hold at least.
inline constexpr int kLessonMostSentences = kMostPracticeSentences + kScoredSentences;

}  // namespace rt
