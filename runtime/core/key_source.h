// Where a console's keys come from: the window's keyboard, a headless script, or keys a
// test or a fuzzer hands in.
#pragma once

#include <string>

namespace rt {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // One waiting key ("\0" + scan code for an extended key), or "" when none is waiting.
  // May end the run by throwing.
  virtual std::string next_key() = 0;
};

}  // namespace rt
