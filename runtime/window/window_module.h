// The window lives in a module of its own, loaded only when a window is opened, so that
// the headless mode, the tests and the fuzzers never load SDL and its libraries. The
// module lies beside the running executable (in the build tree and where the suite is
// installed alike); it is never looked for on a search path or in the environment.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/window_options.h"
#include "runtime/window/sdl_backend.h"

namespace rt {

// The module's file name, and the function it offers (with make_sdl_backend's contract,
// the backend handed over as a plain pointer).
constexpr const char* kWindowModuleFile = "grammar-drills-window.so";
constexpr const char* kWindowModuleEntry = "grammar_drills_open_window";
using OpenWindowEntry = WindowBackend* (*)(const WindowOptions& options, std::string& error);

// Loads the module (once) and opens a window through it; null with a one-line reason in
// error when the module cannot be loaded or the window cannot be opened.
std::unique_ptr<WindowBackend> open_window_module(const WindowOptions& options, std::string& error);

}  // namespace rt
