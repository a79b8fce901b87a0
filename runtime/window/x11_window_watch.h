// Xlib ends the process, with its own text, on any protocol error nobody handles. A
// window destroyed from outside (not closed by asking) makes every later request on it
// fail so: the watch takes those errors as the window being gone, so that the drill ends
// as after any other close. Errors about anything else keep their old handling.
#pragma once

#include <SDL2/SDL_video.h>

namespace rt {

// Starts watching the window, when it is an X11 one (any other does nothing).
void watch_x11_window(SDL_Window* window);

// True once a request on the watched window failed because the window is gone.
bool x11_window_lost();

}  // namespace rt
