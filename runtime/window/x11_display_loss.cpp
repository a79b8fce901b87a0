#include "runtime/window/x11_display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>

#include "runtime/core/messages.h"

namespace rt {
namespace {

constexpr int kStatusDisplayLost = 1;
constexpr std::string_view kDisplayLost = "the display went away";

// Xlib's handler takes no context of its own: the name of the program shown lives here,
// for the whole process, set on the thread that draws (the one that meets the loss).
std::string& shown_program() {
  static std::string name;
  return name;
}

[[noreturn]] int on_display_lost(Display*) {
  tell(shown_program(), kDisplayLost);
  // Not exit(): destructors would talk to the display that is gone.
  std::_Exit(kStatusDisplayLost);
}

}  // namespace

void tell_of_display_loss_as(std::string program_name) {
  shown_program() = std::move(program_name);
  XSetIOErrorHandler(on_display_lost);
}

}  // namespace rt
