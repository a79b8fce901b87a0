// The console with no window and no sound: a virtual clock, keys from a script or
// pushed by a test, and one line of events on the event stream for everything a
// driver may want to know. Pauses and notes advance the virtual clock only.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "runtime/core/backend.h"

namespace rt {

constexpr double kHeadlessIdleSeconds = 0.01;  // virtual time one idle step takes
constexpr double kSecondsPerDay = 86400.0;

class HeadlessBackend : public Backend {
 public:
  // script may be null: then only pushed keys are read.
  HeadlessBackend(std::istream* script, std::ostream& events, double clock_start_seconds);

  void push_keys(std::string_view typed);  // each character one key press
  void push_key(std::string key);          // one key text, e.g. std::string("\0K", 2)
  std::size_t queued_keys() const { return keys_.size(); }
  double virtual_seconds() const { return clock_; }  // unwrapped time since the start of the day
  // A guard for fuzzing and hang hunting: more idle steps than this without a key read
  // ends the run as `quit` would. 0 (the default) means no limit.
  void set_max_idle_steps(std::uint64_t steps) { max_idle_steps_ = steps; }

  double timer_seconds() override;
  std::string next_key(const Screen& screen) override;
  void idle(const Screen& screen) override;
  void present(const Screen& screen) override;
  void play_notes(const std::vector<Note>& notes, bool background) override;
  void beep() override;
  void cursor_moved(int row, int col, bool shown) override;
  void picture_loaded(std::string_view name, PictureEvent event) override;
  void restarting() override;
  void running_program(std::string_view name) override;

 private:
  bool run_script_until_keys(const Screen& screen);  // false when the script is used up
  void run_command(std::string_view line, const Screen& screen);
  void event(std::string_view line);

  std::istream* script_;
  std::ostream& events_;
  double clock_;
  std::deque<std::string> keys_;
  bool script_used_up_ = false;
  std::uint64_t script_line_number_ = 0;
  std::uint64_t idle_steps_ = 0;  // since the last key read
  std::uint64_t max_idle_steps_ = 0;
};

}  // namespace rt
