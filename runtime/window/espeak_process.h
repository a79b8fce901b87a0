// Speech where the desktop has no speech service: the espeak-ng program, started from the
// PATH as a process of its own for each text (no shell; the text is its one argument
// after "--", so no text is ever taken for an option). One text is said at a time.
#pragma once

#include <sys/types.h>

#include <deque>
#include <string>
#include <string_view>

namespace rt {

class EspeakProcess {
 public:
  EspeakProcess() = default;
  EspeakProcess(const EspeakProcess&) = delete;
  EspeakProcess& operator=(const EspeakProcess&) = delete;
  ~EspeakProcess() { stop(); }

  // False when the program cannot be started (not installed).
  bool say(std::string_view utf8_text);
  void stop();
  bool speaking();  // and starts the next text once the one before is said
  void advance() { static_cast<void>(speaking()); }
  bool has_waiting() const { return !waiting_.empty(); }  // texts after the one being said

 private:
  bool start(const std::string& text);

  pid_t child_ = -1;
  std::deque<std::string> waiting_;
};

}  // namespace rt
