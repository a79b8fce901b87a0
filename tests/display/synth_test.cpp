// The square-wave voice: buffer boundaries and note edges must not click, and the
// queue's positions must tell a blocking tune when it has played.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/display/square_synth.h"

namespace rt {
namespace {

constexpr int kRate = 48000;
constexpr std::size_t kRamp = 144;  // 3 ms at 48 kHz

Note tone(double hz, double seconds) { return Note{1, hz, seconds}; }
Note rest(double seconds) { return Note{0, 0, seconds}; }

std::vector<float> render_in_chunks(SquareSynth& synth, std::size_t total,
                                    const std::vector<std::size_t>& chunk_sizes) {
  std::vector<float> out(total);
  std::size_t at = 0;
  for (std::size_t i = 0; at < total; ++i) {
    const std::size_t n = std::min(chunk_sizes[i % chunk_sizes.size()], total - at);
    synth.render(std::span<float>(out.data() + at, n));
    at += n;
  }
  return out;
}

// The jingle of the prompt banner, then a rest and a beep-like tone.
const std::vector<Note> kTune = {tone(233.08, 1.0 / 15), tone(311.13, 1.0 / 15),
                                 tone(415.30, 1.0 / 15), rest(0.05), tone(800, 0.25)};

TEST(SquareSynth, BufferSizeDoesNotChangeASingleSample) {
  SquareSynth whole(kRate);
  whole.append(kTune);
  const std::size_t total = whole.end() + 1000;
  const std::vector<float> reference = render_in_chunks(whole, total, {total});
  for (const auto& chunks : std::vector<std::vector<std::size_t>>{{512}, {1}, {7, 333, 1024}}) {
    SquareSynth split(kRate);
    split.append(kTune);
    SCOPED_TRACE(chunks.front());
    EXPECT_EQ(render_in_chunks(split, total, chunks), reference);
  }
}

TEST(SquareSynth, NotesFadeInAndOutInsteadOfJumping) {
  SquareSynth synth(kRate);
  synth.append({tone(440, 0.1), tone(660, 0.1)});
  const std::vector<float> out = render_in_chunks(synth, synth.end(), {256});
  const std::size_t note_length = 4800;
  // Each note starts and ends near silence, and reaches full level once its ramp is done.
  for (std::size_t start : {std::size_t{0}, note_length}) {
    SCOPED_TRACE(start);
    EXPECT_LT(std::fabs(out[start]), kSquareAmplitude * 0.02f);
    EXPECT_LT(std::fabs(out[start + note_length - 1]), kSquareAmplitude * 0.02f);
    EXPECT_FLOAT_EQ(std::fabs(out[start + kRamp + 10]), kSquareAmplitude);
    for (std::size_t i = 1; i < kRamp; ++i) {
      ASSERT_GT(std::fabs(out[start + i]), std::fabs(out[start + i - 1]) * 0.999f) << i;
    }
  }
  // Where one note meets the next there is no jump, and nowhere is a step larger than
  // the square wave's own edge.
  EXPECT_LT(std::fabs(out[note_length] - out[note_length - 1]), kSquareAmplitude * 0.04f);
  for (std::size_t i = 1; i < out.size(); ++i) {
    ASSERT_LE(std::fabs(out[i] - out[i - 1]), 2 * kSquareAmplitude + 1e-6f) << i;
  }
}

TEST(SquareSynth, PlaysTheRightPitch) {
  SquareSynth synth(kRate);
  synth.append({tone(440, 1.0)});
  const std::vector<float> out = render_in_chunks(synth, kRate, {480});
  int rises = 0;
  for (std::size_t i = 1; i < out.size(); ++i) rises += out[i - 1] < 0 && out[i] > 0;
  EXPECT_NEAR(rises, 440, 1);
}

TEST(SquareSynth, RestsAreSilentAndTheQueueTellsWhenATuneHasPlayed) {
  SquareSynth synth(kRate);
  const std::uint64_t first_end = synth.append({rest(0.1)});
  const std::uint64_t second_end = synth.append({tone(440, 0.05)});
  EXPECT_EQ(first_end, 4800u);
  EXPECT_EQ(second_end, 7200u);

  std::vector<float> out(4800, 1.0f);
  synth.render(out);
  for (float sample : out) ASSERT_EQ(sample, 0.0f);
  EXPECT_EQ(synth.position(), first_end);

  std::vector<float> tail(4000);
  synth.render(tail);
  EXPECT_EQ(synth.position(), second_end);  // the silence after the queue is not counted
  for (std::size_t i = 2400; i < tail.size(); ++i) ASSERT_EQ(tail[i], 0.0f);
}

TEST(SquareSynth, MutedNotesKeepTheirTimeAndFadeOutGently) {
  SquareSynth synth(kRate);
  synth.append({tone(440, 0.5)});
  std::vector<float> before(4800);
  synth.render(before);
  synth.set_muted(true);
  std::vector<float> after(4800);
  synth.render(after);
  EXPECT_GT(std::fabs(after[0]), 0.5f * kSquareAmplitude);  // fading, not cut off
  for (std::size_t i = kRamp + 1; i < after.size(); ++i) ASSERT_EQ(after[i], 0.0f);
  EXPECT_EQ(synth.position(), 9600u);
}

// A device resting between tunes renders nothing: muting then must not wait for samples.
TEST(SquareSynth, MutedBetweenTunesTheNextIsSilentFromItsFirstSample) {
  SquareSynth synth(kRate);
  synth.set_muted(true);
  synth.append({tone(440, 0.1)});
  std::vector<float> tune(4800);
  synth.render(tune);
  for (std::size_t i = 0; i < tune.size(); ++i) ASSERT_EQ(tune[i], 0.0f) << "sample " << i;
}

TEST(SquareSynth, ClearStopsWithAFadeAndEmptiesTheQueue) {
  SquareSynth synth(kRate);
  synth.append({tone(440, 1.0), tone(880, 1.0)});
  std::vector<float> start(1000);
  synth.render(start);
  synth.clear();
  EXPECT_EQ(synth.end(), 1000 + kRamp);
  std::vector<float> rest_of(2000);
  synth.render(rest_of);
  EXPECT_LT(std::fabs(rest_of[kRamp - 1]), kSquareAmplitude * 0.02f);
  for (std::size_t i = kRamp; i < rest_of.size(); ++i) ASSERT_EQ(rest_of[i], 0.0f);
}

}  // namespace
}  // namespace rt
