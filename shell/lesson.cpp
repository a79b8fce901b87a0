// The lesson object of one run and the small helpers the routines share.
#include "shell/lesson.h"

#include <string>

namespace shell {

Lesson::Lesson(rt::Console& console, const DrillSettings& settings)
    : Layout(console, settings.layout), settings_(settings) {}

// The results line is whole before the lesson is gone, however the run ends.
Lesson::~Lesson() {
  if (results_writer_.joinable()) results_writer_.join();
}

void Lesson::count_answer() {
  if (scoring()) ++score_.answers;
}

std::string number_text(int n) {
  // A number that is not negative is written with a blank in its sign place.
  return (n < 0 ? "" : " ") + std::to_string(n);
}

int percent_of(int right, int total) {
  if (total <= 0) return 0;  // no answers: nothing to report
  // floor(right / total * 100 + 0.5) in whole numbers, so an exact half always goes up.
  const long long numerator = 200LL * right + total;
  const long long denominator = 2LL * total;
  long long quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator < 0) --quotient;  // floor, not truncation
  return static_cast<int>(quotient);
}

}  // namespace shell
