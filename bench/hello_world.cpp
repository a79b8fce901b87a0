// The smallest C++ program that starts, prints and ends: the yardstick for a drill's
// start and a whole headless lesson, built with the drills' own compiler and options.
#include <iostream>

int main() { std::cout << "hello, world\n"; }
