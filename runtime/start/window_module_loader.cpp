// Part of program start, not of the module: this file never sees SDL.
#include <dlfcn.h>

#include "runtime/start/data_folder.h"
#include "runtime/window/window_module.h"

namespace rt {

std::unique_ptr<WindowBackend> open_window_module(const WindowOptions& options,
                                                  std::string& error) {
  const auto folder = own_executable_folder();
  if (!folder) {
    error = "the folder of this program is unknown, so its window module is too";
    return nullptr;
  }
  const std::string path = (*folder / kWindowModuleFile).string();
  // Kept loaded for the rest of the run: its threads and its libraries' own state outlive
  // any one window.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    error = "the window module cannot be loaded (" + std::string(reason ? reason : path) + ")";
    return nullptr;
  }
  auto entry = reinterpret_cast<OpenWindowEntry>(dlsym(module, kWindowModuleEntry));
  if (entry == nullptr) {
    error = "the window module " + path + " is not this program's";
    return nullptr;
  }
  return std::unique_ptr<WindowBackend>(entry(options, error));
}

}  // namespace rt

// SDL leaves the session bus connection of libdbus open at exit, by design; the leak
// checker of sanitizer builds is told so, and still reports everything else. (It reads
// this from the executable at start, before any module is loaded.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
