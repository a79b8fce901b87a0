// The music macro language: note pitches, lengths, rests, background play, and
// malformed parts skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/headless/headless_console.h"
#include "runtime/core/music_macro.h"

namespace {

struct ExpectedNote {
  int number;
  double hz;
  double seconds;
};

void expect_tune(std::string_view macro, const std::vector<ExpectedNote>& expected,
                 bool background) {
  SCOPED_TRACE(std::string("macro \"") + std::string(macro) + "\"");
  const rt::Tune tune = rt::parse_music_macro(macro);
  EXPECT_EQ(tune.background, background);
  ASSERT_EQ(tune.notes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i + 1));
    EXPECT_EQ(tune.notes[i].number, expected[i].number);
    EXPECT_NEAR(tune.notes[i].frequency_hz, expected[i].hz, 0.005);
    EXPECT_DOUBLE_EQ(tune.notes[i].seconds, expected[i].seconds);
  }
}

TEST(MusicMacro, NotePitchesInEqualTemperament) {
  const std::pair<int, double> rows[] = {{37, 261.63}, {49, 523.25}, {25, 130.81}, {46, 440.0},
                                         {35, 233.08}, {40, 311.13}, {45, 415.30}, {0, 0}};
  for (const auto& [number, hz] : rows) {
    EXPECT_NEAR(rt::note_frequency_hz(number), hz, 0.005) << "note " << number;
  }
}

// The pitches are a table: each must be the equal-tempered frequency the C library computes,
// to the last bit, and a number off the keyboard is silent.
TEST(MusicMacro, EveryNoteIsEqualTemperamentToTheBit) {
  for (int number = 1; number <= 84; ++number) {
    const double hz = 440.0 * std::pow(2.0, static_cast<double>(number - 46) / 12);
    EXPECT_EQ(rt::note_frequency_hz(number), hz) << "note " << number;
  }
  for (const int number : {-1, 85, 1000}) {
    EXPECT_EQ(rt::note_frequency_hz(number), 0.0) << "note " << number;
  }
}

TEST(MusicMacro, TheJingle) {
  expect_tune("mb L30 n35n40n45",
              {{35, 233.08, 1.0 / 15}, {40, 311.13, 1.0 / 15}, {45, 415.30, 1.0 / 15}}, true);
}

TEST(MusicMacro, CommandsAndDefaults) {
  expect_tune("N37", {{37, 261.63, 0.5}}, false);  // a quarter note unless told otherwise
  expect_tune("l1 n37 L8 N0 n 4 9", {{37, 261.63, 2.0}, {0, 0, 0.25}, {49, 523.25, 0.25}}, false);
  expect_tune("MB N1 MF N2", {{1, 32.70, 0.5}, {2, 34.65, 0.5}}, false);  // the last style wins
}

TEST(MusicMacro, MalformedPartsAreSkipped) {
  expect_tune("", {}, false);
  expect_tune("L0 N37", {{37, 261.63, 0.5}}, false);               // no zero length
  expect_tune("L99999999999999 N37", {{37, 261.63, 0.5}}, false);  // nor a huge one
  expect_tune("N999 N99999999999999999999 N N37", {{37, 261.63, 0.5}}, false);
  expect_tune("X5 T120 O4 MZ ;!? N37", {{37, 261.63, 0.5}}, false);
  expect_tune("M", {}, false);
}

TEST(MusicMacro, EachCallStartsAfresh) {
  rt::parse_music_macro("mb l16 n1");
  expect_tune("n37", {{37, 261.63, 0.5}}, false);
}

TEST(MusicMacro, ConsolePlaysTheNotesForegroundOrBackground) {
  rt::HeadlessConsole headless;
  const double start = headless.console.timer_seconds();
  headless.console.play_macro("mb L30 n35n40n45");
  EXPECT_DOUBLE_EQ(headless.console.timer_seconds(), start);  // returned at once
  EXPECT_NE(headless.event_log().find("note 35 "), std::string::npos);
  EXPECT_NE(headless.event_log().find("note 45 "), std::string::npos);
  headless.console.play_macro("L2 n37 n0");
  EXPECT_NEAR(headless.console.timer_seconds(), start + 2.0, 1e-9);  // waited for both
}

}  // namespace
