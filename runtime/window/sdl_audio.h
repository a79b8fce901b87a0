// The window's sound: the square-wave voice played through an SDL audio device. With no
// device (none there, or not wanted) notes pass in silence, taking their time all the
// same, so a tune that blocks lasts as long either way. An open device is never closed:
// it falls silent when the output goes and is let go when the process ends or execs.
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/music_macro.h"
#include "runtime/display/square_synth.h"

namespace rt {

// Where the last note of an appended tune ends: a sample position on the device, or a
// millisecond tick when no device plays.
struct TuneEnd {
  bool on_device = false;
  std::uint64_t at = 0;
};

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput();

  bool open(std::string& error);  // opens the default device; false and a reason if none
  bool is_open() const { return device_ != 0; }

  TuneEnd append(const std::vector<Note>& notes);
  bool has_played(const TuneEnd& end) const;
  // About how long until it has: the wait that ends a blocking tune on time (the device
  // may take up to one buffer longer to report it).
  std::uint64_t ms_until_played(const TuneEnd& end) const;
  void set_muted(bool muted);

  // A device asked for samples with none to play wakes hundreds of times a second: it is
  // held (its lock kept by this thread) once its notes have played, and let go when more
  // are appended. Called by the thread that appends, before it sleeps; the wait until
  // then, none while held.
  void pause_if_drained();
  std::optional<std::uint64_t> ms_until_drained() const;

 private:
  // What the device's callback plays. The device is never closed (see ~AudioOutput): its
  // voice stays with it, silent, until the process ends.
  struct Voice {
    std::unique_ptr<SquareSynth> synth;  // made at the device's own rate once it opens
    bool silent = false;                 // the output is gone: nothing more is played
  };
  static void fill(void* voice, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  Voice* voice_ = nullptr;  // the device's from the moment it opens
  int sample_rate_ = 0;     // the device's
  bool held_ = false;       // this thread keeps the device's lock: its callback waits
  std::uint64_t silent_end_ms_ = 0;
};

}  // namespace rt
