/*
 * Talks to the X server directly, through the display connection that SDL already holds, to ask
 * about fullscreen support, to move and measure the window and to sleep until events come. Each
 * public function first asks SDL for the native handles; on another window system the fullscreen
 * question is answered yes, while the others return false and leave the work to the caller.
 */
#include "runtime/window/x11_desktop.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <poll.h>

namespace rt {
namespace {

// Xlib's default handler ends the process on an error such as a window that no longer exists.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

// The window a root property names, or 0.
Window window_property(Display* display, Window of, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  Window found = 0;
  if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &items,
                         &after, &data) == Success &&
      data != nullptr) {
    // Xlib hands over format 32 items as longs, even where those have 64 bits, so the data can be
    // read as a Window directly.
    if (type == XA_WINDOW && format == 32 && items == 1) found = *reinterpret_cast<Window*>(data);
    XFree(data);
  }
  return found;
}

// Reads at most 4096 atoms, the length being counted in 32-bit units; one further on would count
// as not listed. A missing property gives false.
bool root_lists(Display* display, Window root, Atom list, Atom wanted) {
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, root, list, 0, 4096, False, XA_ATOM, &type, &format, &items,
                         &after, &data) == Success &&
      data != nullptr) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < items && !found; ++i) found = atoms[i] == wanted;
    XFree(data);
  }
  return found;
}

}  // namespace

bool window_manager_does_fullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the structure's layout, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  Display* display = info.info.x11.display;
  const Window root = DefaultRootWindow(display);
  // A running window manager names its check window on the root and on that window; the
  // name left behind by one that has gone names a window that no longer exists.
  XSync(display, False);
  // The sync before this lets errors of earlier requests reach the previous handler. The one after
  // the queries brings in theirs while they are still ignored.
  const XErrorHandler previous = XSetErrorHandler(ignore_errors);
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Window manager = window_property(display, root, check);
  // The window found on the root must carry the same property naming itself; a leftover number
  // that now belongs to some other window fails this test.
  const bool running = manager != 0 && window_property(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous);
  return running && root_lists(display, root, XInternAtom(display, "_NET_SUPPORTED", False),
                               XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
}

bool place_x11_window(SDL_Window* window, const SDL_Rect& place) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  XMoveResizeWindow(info.info.x11.display, info.info.x11.window, place.x, place.y,
                    static_cast<unsigned>(place.w), static_cast<unsigned>(place.h));
  // Sends the request without waiting for it to be carried out, so the place may still be the old
  // one on return.
  XFlush(info.info.x11.display);
  return true;
}

bool wait_for_x11_events(SDL_Window* window, int timeout_ms) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  Display* display = info.info.x11.display;
  // Events already in Xlib's queue no longer show on the socket, so polling alone could sleep
  // while they wait.
  if (XPending(display) > 0) return true;  // already read from the connection: no sleep
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  poll(&connection, 1, timeout_ms);  // a signal ends it early, as it should
  // True means the wait took place here, even when it timed out with no event.
  return true;
}

bool x11_window_place(SDL_Window* window, SDL_Rect& place) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  Display* display = info.info.x11.display;
  Window root = 0;
  Window child = 0;
  int x = 0;
  int y = 0;
  unsigned w = 0;
  unsigned h = 0;
  unsigned border = 0;
  unsigned depth = 0;
  // XGetGeometry gives a position relative to the parent, which may be a window manager's frame.
  // Translating the window's own corner to the root replaces x and y with screen coordinates;
  // width and height leave out the border.
  if (XGetGeometry(display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth) == 0 ||
      XTranslateCoordinates(display, info.info.x11.window, root, 0, 0, &x, &y, &child) == 0) {
    return false;
  }
  place = {x, y, static_cast<int>(w), static_cast<int>(h)};
  return true;
}

}  // namespace rt
