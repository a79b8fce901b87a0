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
  // The digit on the number-row key that typed the key next_key returned last ('0' to
  // '9'), or 0 for any other key: on a French keyboard the 1 key types "&" without Shift.
  virtual char number_row_digit() const { return 0; }
};

}  // namespace rt
