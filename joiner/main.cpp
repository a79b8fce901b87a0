/*
 * Starts the drill from the command line: drill_main receives a callback that builds and runs one
 * JoinerDrill.
 */
#include "joiner/joiner_drill.h"
#include "runtime/program.h"

int main(int argc, char** argv) {
  return rt::drill_main(argc, argv, {"joiner", [](rt::Console& console) {
                                        joiner::JoinerDrill drill(console);
                                        drill.run();
                                      }});
}
