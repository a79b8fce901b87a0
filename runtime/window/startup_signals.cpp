#include "runtime/window/startup_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>

namespace rt {
namespace {

constexpr std::array<int, 2> kEndingSignals{SIGTERM, SIGINT};

// A signal handler has no context of its own: the phase and the handlers SDL installed
// live here, for the whole process.
std::atomic<bool> window_open{false};
std::array<struct sigaction, kEndingSignals.size()> sdl_actions{};

void on_ending_signal(int number) {
  if (!window_open.load()) _exit(0);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (kEndingSignals[i] != number) continue;
    const auto handler = sdl_actions[i].sa_handler;
    if (handler != SIG_DFL && handler != SIG_IGN && handler != nullptr) handler(number);
  }
}

}  // namespace

void end_at_once_on_signals() {
  struct sigaction action {};
  action.sa_handler = on_ending_signal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &action, &sdl_actions[i]);
    // A signal ignored from the start (a job in the background) stays ignored.
    if (sdl_actions[i].sa_handler == SIG_IGN)
      sigaction(kEndingSignals[i], &sdl_actions[i], nullptr);
  }
}

void signals_close_the_window() { window_open = true; }

}  // namespace rt
