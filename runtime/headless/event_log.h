// The headless mode's events: one line each on the event stream, flushed at once, so a
// driver reading the stream sees every event as it happens.
#pragma once

#include <ostream>
#include <string_view>

#include "runtime/core/backend.h"

namespace rt {

class EventLog final : public EventSink {
 public:
  explicit EventLog(std::ostream& out) : out_(out) {}

  void line(std::string_view text);  // one event: "ready", "beep", ...

  void picture(std::string_view name, PictureEvent event) override;
  void note(const Note& note) override;
  void restart() override;
  void run(std::string_view program) override;

 private:
  std::ostream& out_;
};

}  // namespace rt
