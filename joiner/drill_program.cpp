#include "joiner/drill_program.h"

#include "joiner/joiner_drill.h"

namespace joiner {

rt::DrillProgram drill_program() {
  return {"joiner", [](rt::Console& console) {
            JoinerDrill drill(console);
            drill.run();
          }};
}

}  // namespace joiner
