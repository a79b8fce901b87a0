// On X11 the window's pixels live in a shared-memory image of the program's own, put on a
// second connection to the display that nothing else reads. SDL's own put waits for the
// display's answer every time (a second wake-up for each blink of the cursor); here a put
// asks the display to say when it has read the pixels and the program goes on at once.
// The answer is looked for, without waiting, only when the pixels are written again.
#pragma once

#include <SDL2/SDL_video.h>

#include <memory>

#include "runtime/window/window_pixels.h"

namespace rt {

// Null where the window is not an X11 one, its display is not on this machine or offers
// no shared memory, or its pixels are not 32-bit true colour: SDL's window surface serves.
std::unique_ptr<WindowPixels> x11_shared_pixels(SDL_Window* window);

}  // namespace rt
