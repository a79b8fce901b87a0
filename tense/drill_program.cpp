#include "tense/drill_program.h"

#include "tense/tense_drill.h"

namespace tense {

rt::DrillProgram drill_program() {
  return {"tense", [](rt::Console& console) {
            TenseDrill drill(console);
            drill.run();
          }};
}

}  // namespace tense
