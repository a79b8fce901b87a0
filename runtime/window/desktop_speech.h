// The window's speech: the desktop's speech service where there is one, else the
// espeak-ng program; where neither is there, one line tells what to install. Nothing is
// looked for until the first text is to be said, so a pupil who never asks pays nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/speech.h"
#include "runtime/window/espeak_process.h"
#include "runtime/window/speech_dispatcher.h"

namespace rt {

class DesktopSpeech final : public Speech {
 public:
  // program_name begins the line told when nothing can speak.
  explicit DesktopSpeech(std::string program_name) : program_name_(std::move(program_name)) {}

  bool say(std::string_view utf8_text) override;
  void stop() override;
  bool speaking() override;

  void set_muted(bool muted);  // muting silences what is being said, and all that follows
  void advance();              // the next text starts once the one before is said
  // How soon advance is to be called again: while a text waits for the espeak-ng program
  // to end the one before (it tells nobody), else none.
  std::optional<std::uint64_t> next_due_ms() const;
  void rename(std::string program_name) { program_name_ = std::move(program_name); }

 private:
  enum class Voice { NotChosen, Service, Program, None };
  Voice voice();

  std::string program_name_;
  bool muted_ = false;
  Voice voice_ = Voice::NotChosen;
  std::unique_ptr<SpeechDispatcher> service_;
  EspeakProcess program_;
};

}  // namespace rt
