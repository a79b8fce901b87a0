// The timed pause between steps of a lesson.
#include "shell/lesson.h"

namespace shell {

void Lesson::pause() {
  const double start = con_.timer_seconds();
  for (;;) {
    con_.idle();  // rest between reads; keys typed meanwhile stay queued
    double waited = con_.timer_seconds() - start;
    if (waited < 0) waited += rt::kSecondsPerDay;  // the clock started again at midnight
    if (waited >= settings_.pause_seconds) return;
  }
}

}  // namespace shell
