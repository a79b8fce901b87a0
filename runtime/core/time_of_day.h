// The real time of day, as the timer of a window or a page reads it, and the headless
// mode without --clock.
#pragma once

namespace rt {

double local_seconds_since_midnight();  // in local time, with its fraction

}  // namespace rt
