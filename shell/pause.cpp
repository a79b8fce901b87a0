// The timed pause between steps of a lesson.
#include "shell/layout.h"

namespace shell {

void Layout::pause() {
  const double start = con_.timer_seconds();
  for (;;) {
    con_.idle();  // rest between reads; keys typed meanwhile stay queued
    double waited = con_.timer_seconds() - start;
    if (waited < 0) waited += rt::kSecondsPerDay;  // the clock started again at midnight
    if (waited >= layout_.pause_seconds) return;
  }
}

}  // namespace shell
