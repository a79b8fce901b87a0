// Tables the drills count from 1, as the pupil sees them: record 1, tense 1, page 1.
#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>

namespace shell {

// Entry `number` (from 1) of a table; a number outside the table is a fault of the caller.
template <typename Table>
constexpr const auto& numbered(const Table& table, int number) {
  if (number < 1 || static_cast<std::size_t>(number) > std::size(table)) {
    throw std::out_of_range("no such numbered entry");
  }
  return table[static_cast<std::size_t>(number - 1)];
}

}  // namespace shell
