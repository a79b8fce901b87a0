// The random order in which a drill shows the records of its bank.
#pragma once

#include <vector>

#include "runtime/core/console.h"

namespace shell {

// The record numbers 1 to count in a random order drawn from the console's generator:
// each position takes a record drawn uniformly from those not yet placed (drawing again
// on a placed one), so every order is equally likely and the draws are the same for
// every drill.
std::vector<int> shuffled_order(rt::Console& console, int count);

}  // namespace shell
