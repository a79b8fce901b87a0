// The square-wave voice behind the window's sound: a queue of notes rendered sample by
// sample. The phase runs on across buffers and every note fades in and out over a few
// milliseconds, so neither a buffer boundary nor a note edge clicks. Not thread-safe:
// the audio device's lock guards it.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "runtime/core/music_macro.h"

namespace rt {

constexpr double kNoteRampSeconds = 0.003;
constexpr float kSquareAmplitude = 0.2f;

class SquareSynth {
 public:
  explicit SquareSynth(int sample_rate);

  // Queues the notes after those already queued; returns the position (in samples of
  // notes played since the start) at which the last of them has played.
  std::uint64_t append(const std::vector<Note>& notes);
  void clear();                // drops every queued note (with a short fade)
  void set_muted(bool muted);  // notes still play on, silently, so timing holds

  void render(std::span<float> out);  // next samples; silence once the queue is empty

  std::uint64_t position() const { return position_; }  // note samples played so far
  std::uint64_t end() const { return end_; }            // position once the queue is done

 private:
  struct Segment {
    double frequency_hz;  // 0: a rest
    std::uint64_t length;
    std::uint64_t done = 0;
  };

  float envelope(const Segment& segment) const;

  int sample_rate_;
  std::uint64_t ramp_samples_;
  std::deque<Segment> queue_;
  std::uint64_t position_ = 0;
  std::uint64_t end_ = 0;
  double phase_ = 0;  // 0 <= phase < 1; the high half of each period first
  float gain_ = 1;    // follows gain_target_ gradually, so muting does not click
  float gain_target_ = 1;
};

}  // namespace rt
