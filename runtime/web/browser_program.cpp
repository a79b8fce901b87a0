#include "runtime/web/browser_program.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/console.h"
#include "runtime/start/options.h"
#include "runtime/web/browser_backend.h"
#include "runtime/web/browser_page.h"

namespace rt {
namespace {

constexpr const char* kDataFolder = "/data";  // where the build puts the pictures

// The first of the address's and the page's names that the suite has.
const DrillProgram* first_program(const ProgramLookup& find_program,
                                  std::string_view default_program) {
  if (const auto asked = page::address_value("drill")) {
    if (const DrillProgram* program = find_program(*asked)) return program;
    std::cerr << "no lesson named '" << *asked << "'; starting the page's own\n";
  }
  if (const DrillProgram* program = find_program(page::program_attribute())) return program;
  return find_program(default_program);
}

std::optional<double> clock_start() {
  const auto text = page::address_value("clock");
  if (!text) return std::nullopt;
  const auto seconds = parse_clock_seconds(*text);
  if (!seconds) std::cerr << "clock=" << *text << " is not seconds since midnight; ignored\n";
  return seconds;
}

// The page's events: a picture that cannot be shown is told on the console (as a
// warning); the rest is seen on the page itself.
class PageEvents final : public EventSink {
 public:
  void picture(std::string_view name, PictureEvent event, std::string_view why) override {
    if (event != PictureEvent::Loaded) std::cerr << picture_warning(name, why) << '\n';
  }
  void note(const Note&) override {}
  void restart() override {}
  void run(std::string_view) override {}
};

}  // namespace

int run_in_page(const ProgramLookup& find_program, std::string_view default_program) {
  const DrillProgram* program = first_program(find_program, default_program);
  const std::unique_ptr<PageBackend> backend = make_browser_backend(clock_start());
  PageEvents events;
  while (program != nullptr) {
    ProgramExit exit{ProgramExit::Kind::Quit, {}};
    {
      // Each program gets a console of its own: it starts from its first step, afresh.
      Console console(*backend, *backend, events, kDataFolder);
      exit = run_drill(console, *program);
    }
    if (exit.kind != ProgramExit::Kind::RunProgram) break;
    program = find_program(exit.program);
    if (program == nullptr) std::cerr << "no program named '" << exit.program << "'\n";
  }
  page::show_ended();
  return 0;
}

}  // namespace rt
