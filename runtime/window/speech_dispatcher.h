// The desktop's speech service, speech-dispatcher, through its client library loaded at
// run time: no speech library is linked into the program, and where the library or the
// service is missing the window speaks another way. The user's own voice, rate and
// language settings of the service apply, as for a screen reader.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rt {

class SpeechDispatcher {
 public:
  // A connection to the service, or null when its library or the service is not there.
  static std::unique_ptr<SpeechDispatcher> connect(const std::string& client_name);
  ~SpeechDispatcher();
  SpeechDispatcher(const SpeechDispatcher&) = delete;
  SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

  bool say(std::string_view utf8_text);  // queued after what is being said
  void stop();
  bool speaking() const;

  struct Library;  // the library's entry points

 private:
  SpeechDispatcher(const Library& library, void* connection);

  const Library& library_;
  void* connection_;
  long last_said_ = 0;      // the service's number of the last text handed to it
  long last_silenced_ = 0;  // every text up to this number was stopped here
};

}  // namespace rt
