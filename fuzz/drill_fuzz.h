// Plays one drill headless from fuzzer bytes: the first two bytes pick the time of day
// the virtual clock starts at (and so the sentence order), every further byte is one
// key. The run must end by leaving for the menu or by running out of keys, within its
// budget, and must leave the title band at the top of the screen as the picture has it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/budgeted_console.h"
#include "fuzz/guarded_screen.h"
#include "runtime/core/keys.h"
#include "runtime/start/program.h"

namespace fuzz {

constexpr std::size_t kMaxKeys = 4096;  // keeps one input short
constexpr std::size_t kClockBytes = 2;

// Scan codes of the keys a keyboard sends as extended keys, and a few it never sends.
constexpr std::array<std::uint8_t, 32> kExtendedScans = [] {
  using enum rt::ScanCode;
  constexpr auto code = [](rt::ScanCode scan) { return static_cast<std::uint8_t>(scan); };
  return std::array<std::uint8_t, 32>{code(Up),
                                      code(Left),
                                      code(Right),
                                      code(Down),
                                      code(Home),
                                      code(End),
                                      code(PageUp),
                                      code(PageDown),
                                      code(Insert),
                                      code(Delete),
                                      code(F1),
                                      code(F2),
                                      code(F3),
                                      code(F4),
                                      code(F5),
                                      code(F6),
                                      code(F7),
                                      code(F8),
                                      code(F9),
                                      code(F10),
                                      code(F11),
                                      code(F12),
                                      15,
                                      1,
                                      0,
                                      255,
                                      28,
                                      14,
                                      57,
                                      27,
                                      8,
                                      13};
}();

// Control bytes stand for the keys with control codes; newline is Enter so that a corpus
// file reads as typed lines. 0x80..0x9F are extended keys, 0xA0..0xBF extended keys with
// any scan code, the rest one-character keys as they are.
inline std::string key_for_byte(std::uint8_t byte) {
  if (byte == '\n' || byte == rt::kKeyEnter) return std::string(rt::kEnterKey);
  if (byte >= 0x80 && byte < 0xA0) {
    return std::string{rt::kExtendedKeyPrefix, static_cast<char>(kExtendedScans[byte - 0x80])};
  }
  if (byte >= 0xA0 && byte < 0xC0) {
    return std::string{rt::kExtendedKeyPrefix, static_cast<char>((byte - 0xA0) * 8 + 3)};
  }
  return std::string(1, static_cast<char>(byte));
}

// 0..65535 spread over the day; both top values lie in the last second before midnight.
inline double clock_for_bytes(std::uint8_t high, std::uint8_t low) {
  const unsigned value = (static_cast<unsigned>(high) << 8) | low;
  return std::min(value * (rt::kSecondsPerDay / 65536.0), rt::kSecondsPerDay - 0.5);
}

// The top 40 pixel rows, which no drill clears while it runs: 20 even rows from offset
// 0 and 20 odd rows from the odd-row half.
constexpr std::size_t kTitleBandBytes = 20 * rt::kBytesPerRow;

inline bool same_title_band(const rt::Screen& a, const rt::Screen& b) {
  const auto x = a.bytes(), y = b.bytes();
  return std::memcmp(x.data(), y.data(), kTitleBandBytes) == 0 &&
         std::memcmp(x.data() + rt::kOddRowsOffset, y.data() + rt::kOddRowsOffset,
                     kTitleBandBytes) == 0;
}

// The screen as the drill's start-up leaves it at its first prompt: the title picture
// with its top-left corner blanked.
struct TitleBand {
  explicit TitleBand(const rt::DrillProgram& program) {
    BudgetedConsole reference(12 * 3600.0, FUZZ_DATA_DIR);
    try {
      rt::run_drill(reference.console, program);
    } catch (const rt::KeysUsedUp&) {
      // the first prompt, with no key to answer it
    }
    screen.copy_from(reference.console.screen().bytes());
  }
  rt::Screen screen;
};

inline int play_drill_from_bytes(const rt::DrillProgram& program, const TitleBand& title_band,
                                 const std::uint8_t* data, std::size_t size) {
  if (size < kClockBytes) return 0;
  BudgetedConsole run(clock_for_bytes(data[0], data[1]), FUZZ_DATA_DIR);
  const std::size_t keys = std::min(size - kClockBytes, kMaxKeys);
  for (std::size_t i = 0; i < keys; ++i) run.backend.push_key(key_for_byte(data[kClockBytes + i]));

  bool keys_ran_out = false;
  rt::ProgramExit exit{};
  try {
    exit = rt::run_drill(run.console, program);
  } catch (const rt::KeysUsedUp&) {
    keys_ran_out = true;
  } catch (const RunHung& hang) {
    std::fprintf(stderr, "hang after %zu keys: %s\n", run.budget.keys_taken(), hang.what());
    fail("the drill hung");
  }
  if (!keys_ran_out) {
    // Quit comes only from the idle-step limit (or a drill that returned): a hang.
    require(exit.kind != rt::ProgramExit::Kind::Quit, "the drill hung or returned");
    require(exit.kind == rt::ProgramExit::Kind::RunProgram && exit.program == "menu",
            "a run ends in the menu or when the keys run out");
  }
  require(same_title_band(run.console.screen(), title_band.screen),
          "the title band stays on screen");
  return 0;
}

// The whole of a drill fuzzer's one input; one drill per fuzzer process.
inline int fuzz_drill(const rt::DrillProgram& program, const std::uint8_t* data, std::size_t size) {
  static const TitleBand title_band(program);
  return play_drill_from_bytes(program, title_band, data, size);
}

}  // namespace fuzz
