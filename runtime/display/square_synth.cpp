#include "runtime/display/square_synth.h"

#include <algorithm>
#include <cmath>

namespace rt {

SquareSynth::SquareSynth(int sample_rate)
    : sample_rate_(std::max(sample_rate, 1)),
      ramp_samples_(std::max<std::uint64_t>(
          1, static_cast<std::uint64_t>(std::lround(kNoteRampSeconds * sample_rate_)))) {}

std::uint64_t SquareSynth::append(const std::vector<Note>& notes) {
  for (const Note& note : notes) {
    if (!(note.seconds > 0)) continue;
    const auto length = static_cast<std::uint64_t>(std::llround(note.seconds * sample_rate_));
    if (length == 0) continue;
    // A tone above half the sample rate would alias into noise: keep it as a rest.
    const bool audible = note.frequency_hz > 0 && note.frequency_hz < sample_rate_ / 2.0;
    queue_.push_back({audible ? note.frequency_hz : 0.0, length});
    end_ += length;
  }
  return end_;
}

void SquareSynth::clear() {
  // Keep the note that sounds now only for the length of its fade-out.
  if (!queue_.empty()) {
    Segment& current = queue_.front();
    const std::uint64_t left = current.length - current.done;
    const std::uint64_t fade = std::min(left, ramp_samples_);
    current.length = current.done + fade;
    queue_.resize(1);
    end_ = position_ + fade;
  }
}

void SquareSynth::set_muted(bool muted) {
  gain_target_ = muted ? 0.0f : 1.0f;
  // With nothing sounding there is no click to soften; and a device resting between tunes
  // renders nothing, so a ramp left for later would sound in the next tune.
  if (queue_.empty()) gain_ = gain_target_;
}

float SquareSynth::envelope(const Segment& segment) const {
  const std::uint64_t ramp =
      std::max<std::uint64_t>(1, std::min(ramp_samples_, segment.length / 2));
  const double in = (static_cast<double>(segment.done) + 0.5) / static_cast<double>(ramp);
  const double out =
      (static_cast<double>(segment.length - segment.done) - 0.5) / static_cast<double>(ramp);
  return static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0));
}

void SquareSynth::render(std::span<float> out) {
  const float gain_step = 1.0f / static_cast<float>(ramp_samples_);
  for (float& sample : out) {
    if (gain_ < gain_target_) gain_ = std::min(gain_target_, gain_ + gain_step);
    if (gain_ > gain_target_) gain_ = std::max(gain_target_, gain_ - gain_step);
    sample = 0;
    if (queue_.empty()) continue;
    Segment& segment = queue_.front();
    if (segment.frequency_hz > 0) {
      const float level = phase_ < 0.5 ? kSquareAmplitude : -kSquareAmplitude;
      sample = level * envelope(segment) * gain_;
      phase_ += segment.frequency_hz / sample_rate_;
      phase_ -= std::floor(phase_);
    }
    ++segment.done;
    ++position_;
    if (segment.done >= segment.length) queue_.pop_front();
  }
}

}  // namespace rt
