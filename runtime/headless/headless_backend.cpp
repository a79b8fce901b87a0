#include "runtime/headless/headless_backend.h"

#include <cmath>
#include <string>

namespace rt {

HeadlessBackend::HeadlessBackend(std::ostream& events, double clock_start_seconds,
                                 std::string program_name)
    : events_(events, std::move(program_name)), clock_(clock_start_seconds) {}

const Screen& HeadlessBackend::screen() const {
  if (screen_ != nullptr) return *screen_;
  if (!blank_) blank_ = std::make_unique<Screen>();
  return *blank_;
}

void HeadlessBackend::push_keys(std::string_view typed) {
  for (char c : typed) keys_.push_back({std::string(1, c)});
}

void HeadlessBackend::push_key(std::string key) { push_key(std::move(key), 0); }

void HeadlessBackend::push_key(std::string key, char number_row_digit) {
  if (!key.empty()) keys_.push_back({std::move(key), number_row_digit});  // "" reads as no key
}

double HeadlessBackend::timer_seconds() {
  // Within the first day, as nearly always, the clock is the time of day: no division.
  if (clock_ >= 0 && clock_ < kSecondsPerDay) return clock_;
  const double wrapped = std::fmod(clock_, kSecondsPerDay);
  return wrapped < 0 ? wrapped + kSecondsPerDay : wrapped;
}

std::string HeadlessBackend::next_key() {
  if (keys_.empty()) throw KeysUsedUp{};
  TypedKey key = std::move(keys_.front());
  keys_.pop_front();
  idle_steps_ = 0;
  last_key_digit_ = key.digit;
  return std::move(key.text);
}

void HeadlessBackend::idle() {
  clock_ += kHeadlessIdleSeconds;
  ++idle_steps_;
  if (max_idle_steps_ != 0 && idle_steps_ > max_idle_steps_) {
    events_.tell(std::to_string(max_idle_steps_) +
                 " idle steps without a key read; ending the run");
    throw ProgramExit{ProgramExit::Kind::Quit, {}};
  }
}

void HeadlessBackend::idle_for(double seconds) {
  // Far beyond the rounding of the caller's sums of steps, far below a step.
  constexpr double kSureMargin = 1e-6;
  const double start = clock_;
  idle();
  // The steps idle() would take, each the same one addition, with the clock in a local
  // while the guard is far: a rest of seconds takes hundreds of them.
  double clock = clock_;
  std::uint64_t steps = idle_steps_;
  const double last_start = seconds - kSureMargin;
  for (double next = clock + kHeadlessIdleSeconds; next - start < last_start;
       next = clock + kHeadlessIdleSeconds) {
    if (max_idle_steps_ != 0 && steps >= max_idle_steps_) break;  // idle() tells and ends
    clock = next;
    ++steps;
  }
  clock_ = clock;
  idle_steps_ = steps;
  while (clock_ + kHeadlessIdleSeconds - start < last_start) idle();
}

void HeadlessBackend::play_notes(const std::vector<Note>& notes, bool background) {
  events_.notes(notes);
  double length = 0;
  for (const Note& note : notes) length += note.seconds;
  if (!background) clock_ += length;
}

// The beep sounds alongside the program, as in the window: no virtual time passes.
void HeadlessBackend::beep() { events_.line("beep"); }

}  // namespace rt
