// The linking-verb drill played headless from arbitrary key sequences, start to end.
#include <cstdint>

#include "fuzz/checks.h"
#include "fuzz/drill_fuzz.h"
#include "joiner/joiner_drill.h"

namespace {

// The program is built once, but its function makes a new JoinerDrill for each run, so the drill
// object carries nothing from one input to the next.
const rt::DrillProgram& joiner_program() {
  static const rt::DrillProgram program{"joiner", [](rt::Console& console) {
                                          joiner::JoinerDrill drill(console);
                                          drill.run();
                                        }};
  return program;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silence_warnings();
  return 0;
}

// The title band comes from one reference run at the first input; later inputs are compared with
// that same screen.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TitleBand title_band(joiner_program());
  return fuzz::play_drill_from_bytes(joiner_program(), title_band, data, size);
}
