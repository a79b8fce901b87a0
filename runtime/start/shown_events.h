// What a window or a page does with the events a headless driver follows: a picture that
// cannot be shown is told on standard error; a lesson's results go on to the front end's
// sink for them, if it has one; the rest the pupil sees on the display itself.
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/backend.h"
#include "runtime/core/picture_warnings.h"

namespace rt {

class ShownEvents final : public EventSink {
 public:
  explicit ShownEvents(std::string program_name, EventSink* results = nullptr)
      : picture_warnings_(std::move(program_name)), results_(results) {}
  void picture(std::string_view name, PictureEvent event, std::string_view why) override {
    picture_warnings_.tell_once(name, event, why);
  }
  void restart() override {}
  void run(std::string_view) override {}
  void answer_given(const GivenAnswer& answer) override {
    if (results_ != nullptr) results_->answer_given(answer);
  }
  void lesson_scored(const LessonScore& score) override {
    if (results_ != nullptr) results_->lesson_scored(score);
  }

 private:
  PictureWarnings picture_warnings_;
  EventSink* results_;
};

}  // namespace rt
