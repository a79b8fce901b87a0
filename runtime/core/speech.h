// What reads a text aloud: the desktop's speech service in a window, the browser's speech
// synthesis in a page, an event line in the headless mode. The texts are UTF-8.
#pragma once

#include <string_view>

namespace rt {

class Speech {
 public:
  virtual ~Speech() = default;
  // Says text after whatever is being said; false when nothing here can speak at all.
  // Muted speech says nothing and still returns true: the silence was asked for.
  virtual bool say(std::string_view utf8_text) = 0;
  virtual void stop() = 0;      // what is being said and what waits, silenced
  virtual bool speaking() = 0;  // something is still being said or waits to be
};

}  // namespace rt
