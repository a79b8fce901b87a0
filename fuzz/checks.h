// What a fuzz target does when a property fails: name it and abort, so that libFuzzer
// keeps the input. Warnings the programs print for a pupil are silenced meanwhile.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace fuzz {

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "FAILED CHECK: %s\n", what);
  std::abort();
}

inline void require(bool ok, const char* what) {
  if (!ok) fail(what);
}

// The one-line warnings on std::cerr (a bad picture, the idle-step limit) would be
// printed for every input; sanitizer reports and failed checks go to stderr directly.
inline void silence_warnings() { std::cerr.rdbuf(nullptr); }

}  // namespace fuzz
