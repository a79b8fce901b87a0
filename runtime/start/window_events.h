// What a window does with the events a headless driver follows: a picture that cannot be
// shown is told on standard error; the rest the pupil sees in the window itself.
#pragma once

#include <iostream>
#include <string>
#include <string_view>

#include "runtime/core/backend.h"

namespace rt {

class WindowEvents final : public EventSink {
 public:
  explicit WindowEvents(std::string program_name) : program_name_(std::move(program_name)) {}
  void picture(std::string_view name, PictureEvent event) override {
    if (event == PictureEvent::Loaded) return;
    std::cerr << program_name_ << ": the picture " << name << ' ' << picture_problem(event) << '\n';
  }
  void note(const Note&) override {}
  void restart() override {}
  void run(std::string_view) override {}

 private:
  std::string program_name_;
};

}  // namespace rt
