// The tense drill played headless from arbitrary key sequences, start to end.
#include <cstdint>

#include "fuzz/checks.h"
#include "fuzz/drill_fuzz.h"
#include "tense/drill_program.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silence_warnings();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const rt::DrillProgram program = tense::drill_program();
  return fuzz::fuzz_drill(program, data, size);
}
