#include "runtime/window/sound_library_quiet.h"

#include <dlfcn.h>

namespace rt {
namespace {

// ALSA's error handler type and the call that sets it (alsa/error.h), looked up at run
// time as SDL does, so that ALSA stays something the window may do without.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quiet_sound_library() {
  // Kept loaded: SDL opens the same library by the same name, and the handler must stay.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  auto set_handler =
      reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set_handler != nullptr) set_handler(say_nothing);
}

}  // namespace rt
