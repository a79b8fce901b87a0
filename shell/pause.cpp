// The timed pause between steps of a lesson.
#include "shell/layout.h"

namespace shell {

void Layout::pause() {
  const double start = con_.timer_seconds();
  double waited = 0;
  do {
    // Rest until the pause is over; keys typed meanwhile stay queued.
    con_.idle_for(layout_.pause_seconds - waited);
    waited = con_.timer_seconds() - start;
    if (waited < 0) waited += rt::kSecondsPerDay;  // the clock started again at midnight
  } while (waited < layout_.pause_seconds);
}

}  // namespace shell
