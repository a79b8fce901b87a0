// What an X11 desktop can do for the window. Full screen is the window manager's job:
// with none running that takes it (a kiosk session started with xinit), asking for it
// only makes SDL wait for an answer that never comes.
#pragma once

#include <SDL2/SDL_video.h>

namespace rt {

// True unless the window is an X11 one with no window manager that does full screen.
bool window_manager_does_fullscreen(SDL_Window* window);

// Moves and sizes an X11 window at once, with no window manager to ask: SDL hears of the
// new place and size from the display, as of any other change. False for other windows.
bool place_x11_window(SDL_Window* window, const SDL_Rect& place);

// Sleeps until the X11 window's display has something to say, a signal comes, or
// timeout_ms pass; false (at once) for other windows. Unlike SDL's own wait it never sends
// the window a wake-up message of its own, which could reach a window just closed.
bool wait_for_x11_events(SDL_Window* window, int timeout_ms);

// Where an X11 window is on its display now, asked of the display itself (SDL's own idea
// lags behind a change still on its way). False for other windows.
bool x11_window_place(SDL_Window* window, SDL_Rect& place);

}  // namespace rt
