// Screen memory with guard bytes on both sides, so a harness can prove that drawing
// never writes outside the 16384 bytes of the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz/checks.h"
#include "runtime/core/screen.h"

namespace fuzz {

class GuardedScreen {
 public:
  static constexpr std::size_t kGuardBytes = 4096;
  static constexpr std::uint8_t kGuard = 0xA5;

  GuardedScreen() { screen_.clear(); }

  rt::Screen& screen() { return screen_; }

  // Aborts, naming the first damaged guard byte, if anything wrote around the screen.
  void check_guards() const {
    for (std::size_t i = 0; i < kGuardBytes; ++i) {
      if (memory_[i] != kGuard || memory_[kGuardBytes + rt::kScreenBytes + i] != kGuard) {
        std::fprintf(stderr, "guard byte %zu around the screen was overwritten\n", i);
        fail("drawing wrote outside the screen memory");
      }
    }
  }

 private:
  using Memory = std::array<std::uint8_t, rt::kScreenBytes + 2 * kGuardBytes>;
  static Memory guarded_memory() {
    Memory memory;
    memory.fill(kGuard);
    return memory;
  }

  Memory memory_ = guarded_memory();
  rt::Screen screen_{rt::ScreenBytes(memory_.data() + kGuardBytes, rt::kScreenBytes)};
};

}  // namespace fuzz
