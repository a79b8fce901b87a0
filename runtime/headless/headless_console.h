// A headless console ready to use, as tests and tools install it: the backend with its
// event log, keys from the backend's queue (or from a script, or a source of the
// caller's), and the console on top.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "runtime/core/console.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/headless/script_reader.h"

namespace rt {

struct HeadlessConsole {
  explicit HeadlessConsole(double clock_start_seconds = 12 * 3600.0,
                           std::filesystem::path data_dir = {}, std::istream* script = nullptr)
      : backend(events, clock_start_seconds),
        script_reader(script != nullptr ? std::make_unique<ScriptReader>(*script, backend)
                                        : nullptr),
        console(backend, script_reader ? *script_reader : static_cast<KeySource&>(backend),
                backend.events(), std::move(data_dir)) {}

  std::string event_log() const { return events.str(); }

  std::ostringstream events;
  HeadlessBackend backend;
  std::unique_ptr<ScriptReader> script_reader;
  Console console;
};

}  // namespace rt
