// The keys of a headless run read from a script, one line at a time as the drill wants
// them: `type TEXT`, `key NAME [N]`, `dump FILE` (.png, .pic or .txt) and `quit`.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "runtime/core/key_source.h"
#include "runtime/headless/headless_backend.h"

namespace rt {

class ScriptReader : public KeySource {
 public:
  // Keys go into the backend's queue; dumps show its screen.
  ScriptReader(std::istream& script, HeadlessBackend& backend);

  // The queued keys first; then script lines up to the next that queues keys. At the end
  // of the script the event "end of script", and KeysUsedUp is thrown.
  std::string next_key() override;

 private:
  bool run_until_keys();  // false when the script is used up
  void run_command(std::string_view line);

  std::istream& script_;
  HeadlessBackend& backend_;
  bool used_up_ = false;
  std::uint64_t line_number_ = 0;
};

}  // namespace rt
