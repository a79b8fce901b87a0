// What a lesson tells of its scored answers and its score, for a front end that hands
// them on (the page, to a school's learning platform). Screens and keys never depend on it.
#pragma once

#include <string>

namespace rt {

// A free text typed in, or one of a numbered list (tense's tense number).
enum class AnswerKind { FillIn, Choice };

// One answer judged while scoring. Texts in UTF-8.
struct GivenAnswer {
  int sentence = 0;  // the sentence's number in its bank, from 1
  std::string part;  // which answer of the sentence: "verb", "tense", "subject", "complement"
  AnswerKind kind = AnswerKind::FillIn;
  std::string response;  // what the pupil typed
  std::string correct;   // the right answer, which the response must match exactly
  bool right = false;
  double latency_seconds = 0;  // from the answer field's opening to its Enter
};

// The lesson reached its score report.
struct LessonScore {
  int right = 0;
  int answers = 0;
  int percent = 0;  // as the report shows it
};

}  // namespace rt
