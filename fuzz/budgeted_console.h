// A headless console for playing a whole drill from queued keys, with a budget that
// turns a run which stops taking keys into a failure instead of a hang: the backend's
// idle-step limit ends such a run as `quit` does, which no drill does by itself. When
// the queue runs dry the run ends as a used-up script does (rt::KeysUsedUp), unless the
// player pushes more keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/core/console.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/start/program.h"

namespace fuzz {

// The longest a drill may go on by itself between two keys: 120 virtual seconds of idle
// steps, far beyond its longest pause or tune.
constexpr std::uint64_t kMaxIdleStepsPerKey = 12000;
constexpr int kMaxRestartsPerKey = 1;

struct RunHung : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The keys and the events of a budgeted run: keys come from the backend's queue, and
// when it runs dry from the player, if any; each key read starts the restart budget anew.
class Budget : public rt::KeySource, public rt::EventSink {
 public:
  // Called when the drill wants a key and none is queued; it may push keys. Returns
  // whether it did; if not, the run ends as at the end of a script.
  using KeyWanted = std::function<bool(rt::HeadlessBackend&)>;

  explicit Budget(rt::HeadlessBackend& backend) : backend_(backend) {
    backend_.set_max_idle_steps(kMaxIdleStepsPerKey);
  }

  void on_key_wanted(KeyWanted callback) { key_wanted_ = std::move(callback); }

  std::string next_key() override {
    if (backend_.queued_keys() == 0) {
      ++prompts_;
      if (!key_wanted_ || !key_wanted_(backend_) || backend_.queued_keys() == 0) {
        throw rt::KeysUsedUp{};
      }
    }
    restarts_since_key_ = 0;
    ++keys_taken_;
    return backend_.next_key();
  }

  void picture(std::string_view name, rt::PictureEvent event, std::string_view why) override {
    backend_.events().picture(name, event, why);
  }
  void restart() override {
    if (++restarts_since_key_ > kMaxRestartsPerKey) {
      throw RunHung("the drill restarted twice without taking a key");
    }
    backend_.events().restart();
  }
  void run(std::string_view program) override { backend_.events().run(program); }

  std::size_t keys_taken() const { return keys_taken_; }
  // How often the drill wanted a key with none queued: the prompts it reached.
  std::size_t prompts() const { return prompts_; }

 private:
  rt::HeadlessBackend& backend_;
  KeyWanted key_wanted_;
  int restarts_since_key_ = 0;
  std::size_t keys_taken_ = 0;
  std::size_t prompts_ = 0;
};

struct BudgetedConsole {
  BudgetedConsole(double clock_start_seconds, std::filesystem::path data_dir,
                  std::string program_name = "drill")
      : backend(events, clock_start_seconds, std::move(program_name)),
        budget(backend),
        console(backend, budget, budget, std::move(data_dir)) {}

  std::string event_log() const { return events.str(); }

  std::ostringstream events;
  rt::HeadlessBackend backend;
  Budget budget;
  rt::Console console;
};

}  // namespace fuzz
