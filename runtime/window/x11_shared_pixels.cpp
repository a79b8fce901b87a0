#include "runtime/window/x11_shared_pixels.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <string_view>

namespace rt {
namespace {

// Xlib's error handler takes no context of its own: the request it watches for while a
// segment is attached, whether the display refused it, and the handler that was there.
std::atomic<int> attach_request{0};
std::atomic<bool> attach_refused{false};
XErrorHandler handler_before_attach = nullptr;

int on_attach_error(Display* display, XErrorEvent* error) {
  if (error->request_code == attach_request.load()) {
    attach_refused = true;
    return 0;
  }
  return handler_before_attach != nullptr ? handler_before_attach(display, error) : 0;
}

// Only a display on this machine can map our memory (a remote one may even have a
// segment of the same number of its own).
bool is_local(std::string_view display_name) {
  return display_name.starts_with(':') || display_name.starts_with("unix:");
}

// The SDL format of a window's pixels when they are 32-bit 0xRRGGBB, the frame's own
// (true or direct colour: SDL's window takes either); 0 for any other.
Uint32 frame_format(const XWindowAttributes& window) {
  const Visual* visual = window.visual;
  if (visual == nullptr || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
      visual->red_mask != 0xff0000 || visual->green_mask != 0x00ff00 ||
      visual->blue_mask != 0x0000ff) {
    return 0;
  }
  if (window.depth == 24) return SDL_PIXELFORMAT_RGB888;
  if (window.depth == 32) return SDL_PIXELFORMAT_ARGB8888;
  return 0;
}

constexpr int kHostByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

class X11SharedPixels final : public WindowPixels {
 public:
  X11SharedPixels(SDL_Window* window, Display* display, Window xwindow,
                  const XWindowAttributes& attributes, int request, int completion)
      : window_(window),
        display_(display),
        xwindow_(xwindow),
        visual_(attributes.visual),
        depth_(attributes.depth),
        format_(frame_format(attributes)),
        request_(request),
        completion_(completion) {
    XGCValues values{};
    values.graphics_exposures = False;
    gc_ = XCreateGC(display_, xwindow_, GCGraphicsExposures, &values);
  }
  ~X11SharedPixels() override {
    free_image();  // the display has read every put by then
    XFreeGC(display_, gc_);
    XCloseDisplay(display_);
  }

  bool make_image(int w, int h);
  SDL_Surface* surface() override;
  void put(std::span<const SDL_Rect> areas) override;

 private:
  void wait_until_read();
  void free_image();

  SDL_Window* window_;
  Display* display_;  // the connection of our own
  Window xwindow_;
  Visual* visual_;
  int depth_;
  Uint32 format_;
  int request_;     // the extension's requests
  int completion_;  // the event that says a put has been read
  GC gc_ = nullptr;

  XShmSegmentInfo segment_{};
  XImage* image_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the image's pixels, for the painter
  int puts_unread_ = 0;             // puts the display has not said it has read
};

// The image keeps the address of its segment's details: they live in segment_.
bool X11SharedPixels::make_image(int w, int h) {
  segment_ = {};
  XImage* image =
      XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                      static_cast<unsigned>(w), static_cast<unsigned>(h));
  if (image == nullptr) return false;
  const auto drop_image = [this, image] {
    image->data = nullptr;  // never Xlib's to free
    XDestroyImage(image);
    segment_ = {};
  };
  if (image->bits_per_pixel != 32 || image->byte_order != kHostByteOrder) {
    drop_image();
    return false;
  }
  const auto bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(h);
  segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (segment_.shmid < 0) {
    drop_image();
    return false;
  }
  void* memory = shmat(segment_.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    drop_image();
    return false;
  }
  segment_.shmaddr = image->data = static_cast<char*>(memory);
  segment_.readOnly = False;

  // A display that cannot map the memory says so only in an error: it is caught here.
  XSync(display_, False);
  attach_request = request_;
  attach_refused = false;
  handler_before_attach = XSetErrorHandler(on_attach_error);
  const bool sent = XShmAttach(display_, &segment_) != 0;
  XSync(display_, False);
  XSetErrorHandler(handler_before_attach);
  attach_request = 0;
  const bool attached = sent && !attach_refused;
  // Gone with its last user: the display, or this process, whichever lets go last.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  SDL_Surface* surface = attached ? SDL_CreateRGBSurfaceWithFormatFrom(
                                        image->data, w, h, 32, image->bytes_per_line, format_)
                                  : nullptr;
  if (surface == nullptr) {
    if (attached) {
      XShmDetach(display_, &segment_);
      XSync(display_, False);
    }
    shmdt(memory);
    drop_image();
    return false;
  }
  image_ = image;
  surface_ = surface;
  return true;
}

SDL_Surface* X11SharedPixels::surface() {
  wait_until_read();
  int w = 0;
  int h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (surface_ != nullptr && surface_->w == w && surface_->h == h) return surface_;
  free_image();
  if (w <= 0 || h <= 0 || !make_image(w, h)) return nullptr;
  return surface_;
}

void X11SharedPixels::put(std::span<const SDL_Rect> areas) {
  if (image_ == nullptr) return;
  const SDL_Rect whole{0, 0, image_->width, image_->height};
  for (const SDL_Rect& area : areas.empty() ? std::span<const SDL_Rect>(&whole, 1) : areas) {
    // Inside the image, or the display refuses the put.
    const int x = std::clamp(area.x, 0, image_->width);
    const int y = std::clamp(area.y, 0, image_->height);
    const int w = std::min(area.x + area.w, image_->width) - x;
    const int h = std::min(area.y + area.h, image_->height) - y;
    if (w <= 0 || h <= 0) continue;
    XShmPutImage(display_, xwindow_, gc_, image_, x, y, x, y, static_cast<unsigned>(w),
                 static_cast<unsigned>(h), True);
    ++puts_unread_;
  }
  XFlush(display_);  // on its way, with no answer awaited
}

// The display reads the pixels of a put after the call: they are written again only once
// it has said so. Its answer is almost always in already; otherwise (or when it refused
// a put, for a window closed from outside) one round trip settles it.
void X11SharedPixels::wait_until_read() {
  XEvent event;
  while (puts_unread_ > 0 && XCheckTypedEvent(display_, completion_, &event) == True) {
    --puts_unread_;
  }
  if (puts_unread_ == 0) return;
  XSync(display_, False);
  while (XCheckTypedEvent(display_, completion_, &event) == True) {
  }
  puts_unread_ = 0;
}

void X11SharedPixels::free_image() {
  if (image_ == nullptr) return;
  wait_until_read();
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  XShmDetach(display_, &segment_);
  XSync(display_, False);  // the display has let go before the memory goes
  shmdt(segment_.shmaddr);
  image_->data = nullptr;
  XDestroyImage(image_);
  image_ = nullptr;
  segment_ = {};
}

}  // namespace

std::unique_ptr<WindowPixels> x11_shared_pixels(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  const char* name = DisplayString(info.info.x11.display);
  if (name == nullptr || !is_local(name)) return nullptr;
  Display* display = XOpenDisplay(name);
  if (display == nullptr) return nullptr;
  int request = 0;
  int first_event = 0;
  int first_error = 0;
  XWindowAttributes attributes{};
  if (XQueryExtension(display, "MIT-SHM", &request, &first_event, &first_error) == False ||
      XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0 ||
      frame_format(attributes) == 0) {
    XCloseDisplay(display);
    return nullptr;
  }
  auto pixels = std::make_unique<X11SharedPixels>(window, display, info.info.x11.window, attributes,
                                                  request, first_event + ShmCompletion);
  int w = 0;
  int h = 0;
  SDL_GetWindowSizeInPixels(window, &w, &h);
  if (w <= 0 || h <= 0 || !pixels->make_image(w, h)) return nullptr;
  return pixels;
}

}  // namespace rt
