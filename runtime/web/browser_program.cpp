#include "runtime/web/browser_program.h"

#include <memory>
#include <optional>
#include <string>

#include "runtime/core/messages.h"
#include "runtime/start/options.h"
#include "runtime/start/program_loop.h"
#include "runtime/web/browser_backend.h"
#include "runtime/web/browser_page.h"
#include "runtime/web/learning_platform.h"
#include "runtime/web/packaged_bank.h"

namespace rt {
namespace {

constexpr const char* kDataFolder = "/data";  // where the build puts the pictures
constexpr const char* kNoSuchProgram = "this page has no such program";

// ?NAME=VALUE; one too long is told as a bad short value is, without echoing what may be
// a whole page of text.
std::optional<std::string> told_address_value(const char* name, const std::string& program_name) {
  const page::AddressValue value = page::address_value(name);
  if (value.too_long) {
    tell(program_name, std::string(name) + "= is too long (more than " +
                           std::to_string(page::kLongestAddressValueBytes) + " bytes); ignored");
  }
  return value.text;
}

// The first of the address's and the page's names that the suite has.
const DrillProgram* first_program(const ProgramLookup& find_program,
                                  std::string_view default_program) {
  const DrillProgram* fallback = find_program(page::program_attribute());
  if (fallback == nullptr) fallback = find_program(default_program);
  if (const auto asked = told_address_value("drill", fallback->name)) {
    if (const DrillProgram* program = find_program(*asked)) return program;
    tell(fallback->name, "no lesson named '" + *asked + "'; starting the page's own");
  }
  return fallback;
}

// A package's page may carry its teacher's bank: the page's first program runs on it. A
// bank that the drill refuses is told on the hint line and the lesson uses its own.
void take_packaged_bank(DrillProgram& program) {
  const auto bank = page::packaged_bank_file();
  if (!bank || !program.take_files) return;
  FilesTaken taken = program.take_files(LessonFiles{.bank = *bank});
  if (taken.faults.empty()) {
    program.run = std::move(taken.run);
    return;
  }
  tell_lines(taken.faults);
  page::show_hint_line(taken.faults.substr(0, taken.faults.find('\n')));
}

// A lesson's results go to the learning platform, when the page was opened from one.
class PlatformResults final : public EventSink {
 public:
  void picture(std::string_view, PictureEvent, std::string_view) override {}
  void note(const Note&) override {}
  void restart() override {}
  void run(std::string_view) override {}
  void answer_given(const GivenAnswer& answer) override { page::tell_platform(answer); }
  void lesson_scored(const LessonScore& score) override { page::tell_platform(score); }
};

std::optional<double> clock_start(const std::string& program_name) {
  const auto text = told_address_value("clock", program_name);
  if (!text) return std::nullopt;
  const auto seconds = parse_clock_seconds(*text);
  if (!seconds) tell(program_name, "clock=" + *text + " is not seconds since midnight; ignored");
  return seconds;
}

// The page: the suite's programs run in it, one after another; there is nothing to exec.
class PageFrontEnd final : public FrontEnd {
 public:
  PageFrontEnd(std::unique_ptr<PageBackend> page, const ProgramLookup& find_program)
      : page_(std::move(page)), find_program_(find_program) {}

  LiveDisplay& display() override { return *page_; }
  // The pictures are built into the module; a page has no teacher's bank folders.
  ProgramFolders folders(const DrillOptions&, const std::string&) override {
    return {kDataFolder, {}};
  }
  const DrillProgram* own_program(std::string_view name) override { return find_program_(name); }
  std::string cannot_start(std::string_view) override { return kNoSuchProgram; }
  std::string start_other(const ProgramExit&, const DrillOptions&) override {
    return kNoSuchProgram;
  }
  EventSink* lesson_results() override { return &platform_results_; }
  // A platform's session is the lesson the page was opened for: it ends when the pupil
  // leaves that lesson (or the page goes, which the page itself sees).
  void program_ended() override { page::finish_platform_session(); }

 private:
  std::unique_ptr<PageBackend> page_;
  const ProgramLookup& find_program_;
  PlatformResults platform_results_;
};

}  // namespace

int run_in_page(const ProgramLookup& find_program, std::string_view default_program) {
  DrillProgram program = *first_program(find_program, default_program);
  DrillOptions options;
  options.data_dir = kDataFolder;
  options.read_aloud = told_address_value("read", program.name) == "1";  // ?read=1, as --read-aloud
  PageFrontEnd front_end(make_browser_backend(clock_start(program.name)), find_program);
  static_cast<void>(with_lesson_files(options, {}, program));  // no files: nothing to refuse
  take_packaged_bank(program);
  page::open_platform_session();
  const int status = run_programs(front_end, program, options);
  page::show_ended();
  return status;
}

}  // namespace rt
