/*
 * Opens the window module's backend, wraps it in a front end and lets run_programs drive it until
 * a program ends without handing over. The front end owns the window, so a hand-over inside the
 * suite keeps it, while starting another executable gives it up first.
 */
#include "runtime/start/window_start.h"

#include <memory>
#include <string>

#include "runtime/core/messages.h"
#include "runtime/start/data_folder.h"
#include "runtime/start/launch.h"
#include "runtime/start/program_loop.h"
#include "runtime/window/window_module.h"

namespace rt {
namespace {

// Only for a window that never opened: run_programs returns 0 even when a hand-over fails.
constexpr int kStatusFailure = 1;

class WindowFrontEnd final : public FrontEnd {
 public:
  WindowFrontEnd(std::unique_ptr<WindowBackend> window, std::span<const DrillProgram> suite,
                 KeptByProgram& kept)
      : window_(std::move(window)), suite_(suite), kept_(kept) {}

  // Must not be called after start_other, which empties window_; run_programs returns straight
  // after that call.
  LiveDisplay& display() override { return *window_; }

  ProgramFolders folders(const DrillOptions& options, const std::string& program) override {
    return program_folders(options, program);
  }

  // Only the very file this process runs from: a copy is another program.
  const DrillProgram* own_program(std::string_view name) override {
    const auto folder = own_executable_folder();
    if (!folder || !is_this_executable(*folder, name)) return nullptr;
    // A link to this executable under a name the suite lacks also gives null, so run_programs
    // treats it as another program.
    for (const DrillProgram& program : suite_) {
      if (program.name == name) return &program;
    }
    return nullptr;
  }

  std::string cannot_start(std::string_view name) override {
    const auto folder = own_executable_folder();
    return folder ? why_not_startable(*folder, name) : "the folder of this program is unknown";
  }

  // The first use of a name makes its entry; a std::map never moves its entries, so the reference
  // stays good as others are added.
  KeptAcrossRuns& kept_by(const std::string& program) override { return kept_[program]; }

  std::string start_other(const ProgramExit& exit, const DrillOptions&) override {
    // The window closes before the other program opens its own.
    window_ = nullptr;
    const auto folder = own_executable_folder();
    return folder ? exec_program(*folder, exit.program, exit.arguments)
                  : "the folder of this program is unknown";
  }

 private:
  std::unique_ptr<WindowBackend> window_;
  std::span<const DrillProgram> suite_;
  KeptByProgram& kept_;
};

}  // namespace

int run_in_window(const DrillOptions& options, const DrillProgram& first,
                  std::span<const DrillProgram> suite, KeptByProgram& kept) {
  WindowOptions window = options.window;
  window.title = first.title;
  window.program_name = first.name;
  std::string error;
  std::unique_ptr<WindowBackend> backend = open_window_module(window, error);
  if (!backend) {
    tell(first.name, "cannot open a window: " + error);
    return kStatusFailure;
  }
  WindowFrontEnd front_end(std::move(backend), suite, kept);
  return run_programs(front_end, first, options);
}

}  // namespace rt
