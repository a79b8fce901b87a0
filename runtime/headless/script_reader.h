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

// No script line may be longer: a line with no end must not fill the memory.
constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

// A script that cannot go on (a line too long): the run ends with this message.
struct ScriptFailed {
  std::string message;
};

class ScriptReader : public KeySource {
 public:
  // Keys go into the backend's queue; dumps show its screen.
  ScriptReader(std::istream& script, HeadlessBackend& backend);

  // The queued keys first; then script lines up to the next that queues keys. At the end
  // of the script the event "end of script", and KeysUsedUp is thrown; a line too long
  // throws ScriptFailed, and a failed read what the stream throws.
  std::string next_key() override;

 private:
  bool run_until_keys();              // false when the script is used up
  bool read_line(std::string& line);  // false at the end of the script
  void run_command(std::string_view line);

  std::istream& script_;
  HeadlessBackend& backend_;
  bool used_up_ = false;
  std::uint64_t line_number_ = 0;
};

}  // namespace rt
