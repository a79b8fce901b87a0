#include "runtime/program.h"
#include "tense/tense_drill.h"

int main(int argc, char** argv) {
  return rt::drill_main(argc, argv, {"tense", [](rt::Console& console) {
                                       tense::TenseDrill drill(console);
                                       drill.run();
                                     }});
}
