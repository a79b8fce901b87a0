// However the scaler shares out its work (rows split between threads, four pixels at a
// time), it draws exactly the pixels of one thread with the plain loops.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/display/sharp_scaler.h"

namespace rt {
namespace {

constexpr std::uint32_t kUntouched = 0x12345678u;

// Opaque colours of every kind, so that each byte of a blend is tried with many values;
// runs of one colour, as text has, keep the repeated-pixel shortcuts in play too.
std::vector<std::uint32_t> many_colours() {
  std::vector<std::uint32_t> frame(kFramePixels);
  std::uint32_t state = 12345u;
  std::uint32_t colour = kOpaque;
  for (std::uint32_t& pixel : frame) {
    state = state * 1664525u + 1013904223u;
    if ((state >> 28) < 6) colour = kOpaque | (state >> 8);
    pixel = colour;
  }
  return frame;
}

struct WorkCase {
  std::string name;
  Size target;
  Rect dest;
  bool sharp;
  SourceArea area;
  int parts;
};

std::vector<std::uint32_t> drawn_by(const ScalerWork& work, const WorkCase& c,
                                    const std::vector<std::uint32_t>& frame, Rect& drawn) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.target.w * c.target.h), kUntouched);
  SharpScaler scaler(work);
  scaler.configure(c.dest, c.sharp);
  drawn = scaler.draw(frame, c.area, pixels.data(), c.target.w);
  return pixels;
}

void expect_plain_pixels(const WorkCase& c) {
  SCOPED_TRACE(c.name);
  const std::vector<std::uint32_t> frame = many_colours();
  Rect plain_drawn;
  const std::vector<std::uint32_t> plain = drawn_by(ScalerWork{1, 0, false}, c, frame, plain_drawn);
  Rect shared_drawn;
  const std::vector<std::uint32_t> shared =
      drawn_by(ScalerWork{c.parts, 0, true}, c, frame, shared_drawn);
  EXPECT_EQ(shared_drawn, plain_drawn);
  ASSERT_GT(plain_drawn.w * plain_drawn.h, 0);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const auto x = static_cast<int>(i) % c.target.w;
    const auto y = static_cast<int>(i) / c.target.w;
    ASSERT_EQ(shared[i], plain[i]) << "first differing pixel at " << x << "," << y;
  }
}

TEST(ScalerWork, SharedWorkDrawsThePlainPixels) {
  const std::vector<WorkCase> cases{
      {"4K, whole, 4 parts", {3840, 2160}, {480, 0, 2880, 2160}, true, kWholeScreen, 4},
      {"1080p, whole, 3 parts", {1920, 1080}, {240, 0, 1440, 1080}, true, kWholeScreen, 3},
      {"odd size, sharp, 3 parts", {1203, 905}, {3, 2, 1199, 901}, true, kWholeScreen, 3},
      {"odd size, nearest, 4 parts", {1203, 905}, {3, 2, 1199, 901}, false, kWholeScreen, 4},
      {"odd size, 2 parts", {641, 483}, {1, 3, 637, 479}, true, kWholeScreen, 2},
      {"smaller than the screen", {211, 147}, {5, 4, 203, 139}, true, kWholeScreen, 3},
      {"fewer rows than parts", {40, 3}, {0, 0, 37, 3}, true, kWholeScreen, 4},
      {"top left corner", {1203, 905}, {3, 2, 1199, 901}, true, {0, 7, 0, 5}, 3},
      {"bottom right corner", {1203, 905}, {3, 2, 1199, 901}, true, {313, 320, 190, 200}, 4},
      {"last row", {1203, 905}, {3, 2, 1199, 901}, false, {0, 320, 199, 200}, 3},
      {"last column", {1203, 905}, {3, 2, 1199, 901}, true, {319, 320, 0, 200}, 2},
      {"a cell", {2000, 1500}, {0, 0, 1999, 1499}, true, {57, 66, 41, 50}, 4},
  };
  for (const WorkCase& c : cases) expect_plain_pixels(c);
}

// The threads of this process besides the calling one, and how often they have waited
// (their voluntary context switches, read from /proc): a helper woken for a job waits again
// after it.
struct OtherThreads {
  int count = 0;
  long waits = 0;
};

OtherThreads other_threads() {
  namespace fs = std::filesystem;
  const std::string self = fs::read_symlink("/proc/thread-self").filename().string();
  OtherThreads others;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    ++others.count;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      const std::string key = "voluntary_ctxt_switches:";
      if (line.starts_with(key)) others.waits += std::stol(line.substr(key.size()));
    }
  }
  return others;
}

// Time for helpers that have finished a job to wait for the next.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

// A cursor's blink is drawn by the caller alone: no thread is started for it, nor woken
// once the helpers of a whole frame are there.
TEST(ScalerWork, ABlinkStaysOnTheCallersThread) {
  if (!std::filesystem::exists("/proc/thread-self")) GTEST_SKIP() << "no /proc here";
  const std::vector<std::uint32_t> frame = many_colours();
  std::vector<std::uint32_t> target(3840 * 2160, kUntouched);
  SharpScaler scaler;
  scaler.configure({480, 0, 2880, 2160}, true);
  const SourceArea cell{80, 88, 100, 108};

  const OtherThreads at_start = other_threads();
  for (int i = 0; i < 20; ++i) scaler.draw(frame, cell, target.data(), 3840);
  EXPECT_EQ(other_threads().count, at_start.count) << "threads started for a blink";

  scaler.draw(frame, kWholeScreen, target.data(), 3840);
  settle();
  const OtherThreads helpers = other_threads();
  if (machine_parts() == 1) GTEST_SKIP() << "one core here: no helpers to leave alone";
  EXPECT_EQ(helpers.count, at_start.count + machine_parts() - 1);
  for (int i = 0; i < 100; ++i) scaler.draw(frame, cell, target.data(), 3840);
  settle();
  EXPECT_EQ(other_threads().waits, helpers.waits) << "helpers woken for a blink";
  scaler.draw(frame, kWholeScreen, target.data(), 3840);
  settle();
  EXPECT_GT(other_threads().waits, helpers.waits) << "helpers not woken for a whole frame";
}

}  // namespace
}  // namespace rt
