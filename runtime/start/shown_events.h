// What a window or a page does with the events a headless driver follows: a picture that
// cannot be shown is told on standard error; the rest the pupil sees on the display itself.
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/backend.h"
#include "runtime/core/messages.h"

namespace rt {

class ShownEvents final : public EventSink {
 public:
  explicit ShownEvents(std::string program_name) : program_name_(std::move(program_name)) {}
  void picture(std::string_view name, PictureEvent event, std::string_view why) override {
    if (event != PictureEvent::Loaded) tell(program_name_, picture_warning(name, why));
  }
  void note(const Note&) override {}
  void restart() override {}
  void run(std::string_view) override {}

 private:
  std::string program_name_;
};

}  // namespace rt
