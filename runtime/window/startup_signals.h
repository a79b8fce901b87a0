// SIGTERM and SIGINT while the window opens, and after. SDL's own handlers turn them into
// a close of the window, but only once the window is open: while the display is still
// being reached they would be swallowed, and a display that never answers would keep the
// drill for ever. Until the window is open they end the process at once (status 0, as a
// SIGTERM does later); from then on SDL's handlers take them as before.
#pragma once

namespace rt {

// Called after SDL's event room is started (its handlers are in place), before the
// display is reached.
void end_at_once_on_signals();

// The window is open: signals go to SDL's handlers from now on.
void signals_close_the_window();

}  // namespace rt
