/*
 * Runs the tense drill through drill_main, whose result becomes the exit status.
 */
#include "tense/drill_program.h"

int main(int argc, char** argv) { return rt::drill_main(argc, argv, tense::drill_program()); }
