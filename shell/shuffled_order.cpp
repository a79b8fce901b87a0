/*
 * Fills the positions one by one and marks each record placed, so that a repeated draw is thrown
 * away.
 */
#include "shell/shuffled_order.h"

#include <cmath>

namespace shell {

std::vector<int> shuffled_order(rt::Console& console, int count) {
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(count));
  std::vector<bool> placed(static_cast<std::size_t>(count) + 1, false);
  for (int position = 1; position <= count; ++position) {
    int record = 0;
    do {
      // With count 5, a draw of 0.5 gives floor(2.5) + 1 = record 3.
      record = static_cast<int>(std::floor(console.random_unit() * count)) + 1;
    } while (record > count || placed[static_cast<std::size_t>(record)]);
    placed[static_cast<std::size_t>(record)] = true;
    order.push_back(record);
  }
  return order;
}

}  // namespace shell
