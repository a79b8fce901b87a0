#include "runtime/window/desktop_speech.h"

#include "runtime/core/messages.h"

namespace rt {
namespace {

constexpr const char* kServiceClientName = "grammar-drills";
constexpr std::uint64_t kProgramEndLookMs = 50;  // how often the program's end is looked for
constexpr std::string_view kNothingSpeaks =
    "cannot read aloud: neither speech-dispatcher nor espeak-ng is here"
    " (install speech-dispatcher, or espeak-ng)";

}  // namespace

DesktopSpeech::Voice DesktopSpeech::voice() {
  if (voice_ == Voice::NotChosen) {
    service_ = SpeechDispatcher::connect(kServiceClientName);
    voice_ = service_ ? Voice::Service : Voice::Program;
  }
  return voice_;
}

bool DesktopSpeech::say(std::string_view utf8_text) {
  if (muted_) return true;
  switch (voice()) {
    case Voice::Service:
      return service_->say(utf8_text);
    case Voice::Program:
      if (program_.say(utf8_text)) return true;
      voice_ = Voice::None;
      tell(program_name_, kNothingSpeaks);
      return false;
    case Voice::NotChosen:
    case Voice::None:
      break;
  }
  return false;
}

void DesktopSpeech::stop() {
  if (service_) service_->stop();
  program_.stop();
}

bool DesktopSpeech::speaking() {
  if (service_) return service_->speaking();
  return program_.speaking();
}

void DesktopSpeech::set_muted(bool muted) {
  muted_ = muted;
  if (muted_) stop();
}

void DesktopSpeech::advance() {
  if (voice_ == Voice::Program) program_.advance();
}

std::optional<std::uint64_t> DesktopSpeech::next_due_ms() const {
  if (voice_ == Voice::Program && program_.has_waiting()) return kProgramEndLookMs;
  return std::nullopt;
}

}  // namespace rt
