// The random generator: reproducible from a seed, within [0, 1), and evenly spread.
#include "runtime/core/rng.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "runtime/headless/headless_console.h"

namespace {

std::vector<double> draws(rt::Rng& rng, int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(rng.next_unit());
  return values;
}

TEST(Rng, SameSeedGivesTheSameSequence) {
  for (double seed : {0.0, 43200.0, 86399.99, -1.5, 1e300}) {
    rt::Rng a, b;
    a.reseed(seed);
    draws(b, 7);  // whatever came before the reseed does not matter
    b.reseed(seed);
    EXPECT_EQ(draws(a, 100), draws(b, 100)) << "seed " << seed;
  }
}

TEST(Rng, NearbySeedsGiveDifferentSequences) {
  rt::Rng a, b, c;
  a.reseed(43200.0);
  b.reseed(43200.01);
  c.reseed(43201.0);
  const auto first = draws(a, 10);
  EXPECT_NE(first, draws(b, 10));
  EXPECT_NE(first, draws(c, 10));
}

TEST(Rng, ValuesLieInTheUnitIntervalAndSpreadEvenly) {
  rt::Rng rng;
  rng.reseed(12345.678);
  constexpr int kDraws = 100000;
  std::array<int, 10> buckets{};
  for (double r : draws(rng, kDraws)) {
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    ++buckets[static_cast<std::size_t>(r * 10)];
  }
  // Each tenth should hold close to 10000 draws; 600 is over six standard deviations.
  for (int count : buckets) EXPECT_NEAR(count, kDraws / 10, 600);
}

TEST(Rng, ConsoleResetRestartsTheGenerator) {
  rt::HeadlessConsole headless;
  rt::Console& console = headless.console;
  const double first = console.random_unit();
  console.random_unit();
  console.reset();
  EXPECT_EQ(console.random_unit(), first);
  console.reseed(5.0);
  const double seeded = console.random_unit();
  console.reseed(5.0);
  EXPECT_EQ(console.random_unit(), seeded);
}

}  // namespace
