#include "runtime/window/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "runtime/window/sound_library_quiet.h"

namespace rt {
namespace {

constexpr int kWantedSampleRate = 48000;
constexpr Uint16 kBufferSamples = 512;  // about 10 ms: a tune's end is heard on time

// Guards the synth against the audio callback for the length of a scope.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

AudioOutput::~AudioOutput() {
  if (device_ == 0) return;
  // SDL's close waits for the sound server's next request for samples, which PulseAudio
  // may make up to two seconds after the device opened: a program ending or handing over
  // by exec would linger that long. The device goes silent now and is let go with the
  // process; its voice stays for the callback.
  DeviceLock lock(device_);
  voice_->silent = true;
}

bool AudioOutput::open(std::string& error) {
  if (device_ != 0) return true;
  quiet_sound_library();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kWantedSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &AudioOutput::fill;
  auto voice = std::make_unique<Voice>();
  wanted.userdata = voice.get();
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The callback reads the voice only once the device is unpaused below.
  voice->synth = std::make_unique<SquareSynth>(obtained.freq);
  voice_ = voice.release();  // the device's for good, see ~AudioOutput
  sample_rate_ = obtained.freq;
  device_ = device;
  SDL_PauseAudioDevice(device_, 0);
  SDL_LockAudioDevice(device_);  // held until notes come, see pause_if_drained
  held_ = true;
  return true;
}

TuneEnd AudioOutput::append(const std::vector<Note>& notes) {
  if (device_ != 0) {
    TuneEnd end{true, 0};
    {
      DeviceLock lock(device_);
      end.at = voice_->synth->append(notes);
    }
    if (held_) {
      SDL_UnlockAudioDevice(device_);
      held_ = false;
    }
    return end;
  }
  double seconds = 0;
  for (const Note& note : notes) seconds += std::max(note.seconds, 0.0);
  const std::uint64_t now = SDL_GetTicks64();
  silent_end_ms_ =
      std::max(silent_end_ms_, now) + static_cast<std::uint64_t>(std::llround(seconds * 1000));
  return {false, silent_end_ms_};
}

bool AudioOutput::has_played(const TuneEnd& end) const {
  if (!end.on_device) return SDL_GetTicks64() >= end.at;
  if (device_ == 0) return true;
  DeviceLock lock(device_);
  return voice_->synth->position() >= end.at;
}

std::uint64_t AudioOutput::ms_until_played(const TuneEnd& end) const {
  if (!end.on_device) {
    const std::uint64_t now = SDL_GetTicks64();
    return end.at > now ? end.at - now : 0;
  }
  if (device_ == 0 || sample_rate_ <= 0) return 0;
  std::uint64_t position = 0;
  {
    DeviceLock lock(device_);
    position = voice_->synth->position();
  }
  if (position >= end.at) return 0;
  const auto rate = static_cast<std::uint64_t>(sample_rate_);
  return ((end.at - position) * 1000 + rate - 1) / rate;  // rounded up: not woken too soon
}

void AudioOutput::pause_if_drained() {
  if (device_ == 0 || held_) return;
  // SDL's paused device goes on asking for silence just as often; a device whose lock is
  // held waits in its thread. The samples it has already handed over still play out.
  SDL_LockAudioDevice(device_);
  if (voice_->synth->position() < voice_->synth->end()) {
    SDL_UnlockAudioDevice(device_);
    return;
  }
  held_ = true;
}

std::optional<std::uint64_t> AudioOutput::ms_until_drained() const {
  if (device_ == 0 || held_) return std::nullopt;
  std::uint64_t end = 0;
  {
    DeviceLock lock(device_);
    end = voice_->synth->end();
  }
  return ms_until_played({true, end});
}

void AudioOutput::set_muted(bool muted) {
  if (device_ == 0) return;
  DeviceLock lock(device_);
  voice_->synth->set_muted(muted);
}

void AudioOutput::fill(void* voice, Uint8* stream, int length) {
  auto* playing = static_cast<Voice*>(voice);
  const auto samples = std::span<float>(reinterpret_cast<float*>(stream),
                                        static_cast<std::size_t>(length) / sizeof(float));
  if (playing->silent) {
    std::fill(samples.begin(), samples.end(), 0.0F);
    return;
  }
  playing->synth->render(samples);
}

}  // namespace rt
