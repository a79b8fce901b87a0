// A headless console ready to use, as tests and tools install it: the backend, its
// event log and the console on top.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "runtime/core/console.h"
#include "runtime/headless/headless_backend.h"

namespace rt {

struct HeadlessConsole {
  explicit HeadlessConsole(double clock_start_seconds = 12 * 3600.0,
                           std::filesystem::path data_dir = {}, std::istream* script = nullptr)
      : backend(script, events, clock_start_seconds), console(backend, std::move(data_dir)) {}

  std::string event_log() const { return events.str(); }

  std::ostringstream events;
  HeadlessBackend backend;
  Console console;
};

}  // namespace rt
