// The console with no window and no sound: a virtual clock, keys typed ahead into a
// queue, and one line on the event log for everything a driver may want to know.
// Pauses and notes advance the virtual clock only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "runtime/core/backend.h"
#include "runtime/core/key_source.h"
#include "runtime/headless/event_log.h"

namespace rt {

constexpr double kHeadlessIdleSeconds = 0.01;  // virtual time one idle step takes

// Thrown when a key is wanted and none is left: the end of a headless run, which the
// headless mode's own start catches. Never a ProgramExit, which a window also sees.
struct KeysUsedUp {};

// Speech as events: each text said is a `say` line; nothing takes time to say, so nothing
// is ever still being said.
class EventSpeech final : public Speech {
 public:
  explicit EventSpeech(EventLog& events) : events_(events) {}
  bool say(std::string_view utf8_text) override {
    events_.say(utf8_text);
    return true;
  }
  void stop() override {}
  bool speaking() override { return false; }

 private:
  EventLog& events_;
};

class HeadlessBackend : public Backend, public KeySource {
 public:
  // program_name begins each line told on standard error; a test's console goes by "drill".
  HeadlessBackend(std::ostream& events, double clock_start_seconds,
                  std::string program_name = "drill");

  void push_keys(std::string_view typed);  // each character one key press
  void push_key(std::string key);          // one key text, e.g. std::string("\0K", 2)
  // One key text typed on the number row's key of this digit (a French keyboard's "&" on 1).
  void push_key(std::string key, char number_row_digit);
  std::size_t queued_keys() const { return keys_.size(); }
  double virtual_seconds() const { return clock_; }  // unwrapped time since the start of the day
  // A guard for fuzzing and hang hunting: more idle steps than this without a key read
  // ends the run as `quit` would. 0 (the default) means no limit.
  void set_max_idle_steps(std::uint64_t steps) { max_idle_steps_ = steps; }
  EventLog& events() { return events_; }
  const Screen& screen() const;  // the console's, once it has one; before it, a blank one

  // The next queued key; throws KeysUsedUp when none is queued.
  std::string next_key() override;
  char number_row_digit() const override { return last_key_digit_; }

  void show_screen(const Screen& screen) override { screen_ = &screen; }
  double timer_seconds() override;
  void idle() override;
  // The idle steps of the rest, taken here while the wait is surely not over after them;
  // the steps that may end it are left to the caller's loop, one a call, as idle() does.
  void idle_for(double seconds) override;
  void present() override {}
  void play_notes(const std::vector<Note>& notes, bool background) override;
  void beep() override;
  void cursor_moved(int, int, bool) override {}
  Speech& speech() override { return speech_; }

 private:
  EventLog events_;
  EventSpeech speech_{events_};
  const Screen* screen_ = nullptr;
  mutable std::unique_ptr<Screen> blank_;  // made only for a dump before any console
  double clock_;
  struct TypedKey {
    std::string text;
    char digit = 0;  // of the number-row key that typed it, or 0
  };
  std::deque<TypedKey> keys_;
  char last_key_digit_ = 0;
  std::uint64_t idle_steps_ = 0;  // since the last key read
  std::uint64_t max_idle_steps_ = 0;
};

}  // namespace rt
