#include "runtime/web/browser_program.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "runtime/core/console.h"
#include "runtime/core/messages.h"
#include "runtime/start/options.h"
#include "runtime/start/program_loop.h"
#include "runtime/start/shown_events.h"
#include "runtime/web/browser_backend.h"
#include "runtime/web/browser_page.h"
#include "runtime/web/learning_platform.h"
#include "runtime/web/packaged_bank.h"
#include "runtime/web/page_files.h"
#include "runtime/web/site_files.h"
#include "teacher/bank_file.h"

namespace rt {
namespace {

constexpr const char* kDataFolder = "/data";  // where the build puts the pictures
constexpr const char* kNoSuchProgram = "this page has no such program";
// The site's files the page has loaded, and the files chosen, under their own names: a
// bank's faults name it as the teacher does ("banks/harbour.tense.txt:3: ...").
constexpr const char* kSiteFolder = "/site";
// What a drill hands over to when the page has no menu: it ends at once, for the goodbye.
constexpr const char* kLeavingName = "goodbye";

// Why ?NAME= is not taken, without echoing what may be a whole page of text.
std::string too_long_value(const char* name) {
  return std::string(name) + "= is too long (more than " +
         std::to_string(page::kLongestAddressValueBytes) + " bytes)";
}

// ?NAME=VALUE; one too long is told as a bad short value is.
std::optional<std::string> told_address_value(const char* name, const std::string& program_name) {
  const page::AddressValue value = page::address_value(name);
  if (value.too_long) tell(program_name, too_long_value(name) + "; ignored");
  return value.text;
}

// A page has the menu when it is the menu's own, or links to it.
bool menu_in_page(const PageSuite& suite, std::string_view first_program) {
  return first_program == suite.menu || page::has_menu_link();
}

// The first of the address's and the page's names that the suite has.
const DrillProgram* first_program(const PageSuite& suite) {
  const DrillProgram* fallback = suite.find_program(page::program_attribute());
  if (fallback == nullptr) fallback = suite.find_program(suite.menu);
  if (const auto asked = told_address_value("drill", fallback->name)) {
    if (const DrillProgram* program = suite.find_program(*asked)) return program;
    tell(fallback->name, "no lesson named '" + *asked + "'; starting the page's own");
  }
  return fallback;
}

// A package's page may carry its teacher's bank: the page's first program runs on it. A
// bank that the drill refuses is told on the hint line and the lesson uses its own.
std::optional<std::string> packaged_bank_for(const DrillProgram& program) {
  const auto bank = page::packaged_bank_file();
  if (!bank || !program.take_files) return std::nullopt;
  const FilesTaken taken = program.take_files(LessonFiles{.bank = *bank});
  if (taken.faults.empty()) return bank;
  tell_lines(taken.faults);
  page::show_hint_line(taken.faults.substr(0, taken.faults.find('\n')));
  return std::nullopt;
}

// A lesson's results go to the learning platform, when the page was opened from one.
class PlatformResults final : public EventSink {
 public:
  void picture(std::string_view, PictureEvent, std::string_view) override {}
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

std::string one_fault(const std::string& file, std::string what) {
  return teacher::describe_bank_faults(file, {{0, std::move(what)}});
}

// Keeps the bytes under the name in the site folder; why not, as a fault, or "".
std::string keep_file(const std::string& name, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(name).parent_path(), error);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? std::string() : one_fault(name, "cannot be kept in the page");
}

// Loads a file of the site into the site folder; why not, as a fault, or "". A missing
// file is left for the bank's reader to tell, as it tells a missing file anywhere.
std::string load_into_site_folder(const std::string& path) {
  if (!is_site_relative_path(path)) {
    return one_fault(path,
                     "not a file beside this page: only a path such as "
                     "banks/NAME.tense.txt is loaded, from this page's own site");
  }
  page::SiteFile file = page::load_site_file(path);
  switch (file.kind) {
    case page::SiteFile::Kind::Loaded:
      return keep_file(path, file.bytes);
    case page::SiteFile::Kind::Missing:
      return {};
    case page::SiteFile::Kind::Failed:
      break;
  }
  return one_fault(path, file.fault);
}

// The banks banks/index.txt names, loaded for the menu to list; the index is optional.
void load_indexed_banks(const std::string& program_name) {
  const page::SiteFile index = page::load_site_file(kBankIndexFile);
  if (index.kind != page::SiteFile::Kind::Loaded) return;
  for (const std::string& name :
       bank_index_names(std::string_view(index.bytes).substr(0, kBankIndexMostBytes))) {
    const std::string path = std::string(kBankFolder) + "/" + name;
    if (const std::string fault = load_into_site_folder(path); !fault.empty()) {
      tell(program_name, fault.substr(0, fault.find('\n')));
    }
  }
}

// A program and the bank it runs on.
struct Lesson {
  std::string program;
  std::optional<std::string> bank;
};

// What the page shows next: a program (and those it hands over to), the goodbye, or a
// bank's faults; after the last two, `then`.
struct Step {
  enum class Kind { Run, Goodbye, Faults } kind = Kind::Run;
  Lesson then;
  std::string faults;        // Faults
  bool faults_stay = false;  // Faults: till the page is loaded again
  bool misnamed = false;     // Faults: of the file's name
};

// The page as the program loop's front end: the suite's programs run in it one after
// another, and there is nothing to exec. It tells the page's own screens apart.
class PageFrontEnd final : public FrontEnd {
 public:
  PageFrontEnd(const PageSuite& suite, const DrillProgram& first,
               std::unique_ptr<PageBackend> backend)
      : suite_(suite), first_{first.name, {}}, backend_(std::move(backend)) {}

  LiveDisplay& display() override { return *backend_; }
  // The pictures are built into the module; the banks the page loaded are in its site
  // folder. Asked just before each program runs: that program is the one running.
  ProgramFolders folders(const DrillOptions& options, const std::string& program) override {
    running_ = {program, options.bank_file};
    page::allow_choose_key(program == suite_.menu);
    if (program != suite_.menu || !has_menu()) return {kDataFolder, {}, {}};
    return {kDataFolder, {std::string(kBankFolder)}, {}};
  }
  const DrillProgram* own_program(std::string_view name) override {
    if (name == suite_.menu && !has_menu()) return &leaving_;
    return suite_.find_program(name);
  }
  std::string cannot_start(std::string_view) override { return kNoSuchProgram; }
  std::string start_other(const ProgramExit&, const DrillOptions&) override {
    return kNoSuchProgram;
  }
  EventSink* lesson_results() override { return &platform_results_; }
  KeptAcrossRuns& kept_by(const std::string& program) override { return kept_[program]; }
  // A platform's session is the lesson the page was opened for: it ends when the pupil
  // leaves that lesson (or the page goes, which the page itself sees).
  void program_ended() override { page::finish_platform_session(); }

  Step first_step() {
    if (has_menu()) load_indexed_banks(first_.program);
    // A bank asked for by a path too long to take starts no lesson either: the teacher
    // sees why, not the built-in lesson.
    const page::AddressValue asked = page::address_value("bank");
    if (asked.too_long) {
      const std::string fault = "?" + too_long_value("bank") + ": no lesson starts on it";
      tell(first_.program, fault);
      return {Step::Kind::Faults, first_, fault + "\n", true};
    }
    const std::optional<std::string>& bank = asked.text;
    if (!bank) {
      if (const DrillProgram* program = suite_.find_program(first_.program)) {
        first_.bank = packaged_bank_for(*program);
      }
      return {Step::Kind::Run, first_, {}, false};
    }
    const std::string fault = load_into_site_folder(*bank);
    if (!fault.empty()) return {Step::Kind::Faults, first_, fault, true};
    const std::string drill = drill_for(*bank, first_.program);
    if (drill.empty()) return {Step::Kind::Faults, first_, no_drill_fault(*bank), true, true};
    first_ = {drill, *bank};
    return {Step::Kind::Run, first_, {}, true};
  }

  Step next_after(const Step& step) {
    switch (step.kind) {
      case Step::Kind::Run:
        return after_programs(step);
      case Step::Kind::Goodbye:
        if (const auto chosen = on_console([&](Console& console) { suite_.goodbye(console); })) {
          return *chosen;
        }
        return {Step::Kind::Run, step.then, {}, false};
      case Step::Kind::Faults:
        break;
    }
    page::show_faults_text(step.faults);
    const auto chosen = on_console([&](Console& console) {
      suite_.bank_faults(console, step.faults, step.faults_stay, step.misnamed);
    });
    page::show_faults_text({});
    if (chosen) return *chosen;
    return {Step::Kind::Run, step.then, {}, false};
  }

 private:
  bool has_menu() const { return menu_in_page(suite_, first_.program); }

  // The step's program on its bank and every one it hands over to, until one ends.
  Step after_programs(const Step& step) {
    const DrillProgram* found = suite_.find_program(step.then.program);
    if (found == nullptr) return goodbye_after(step.then.program);
    const Lesson before = running_;
    DrillProgram program = *found;
    DrillOptions options;
    options.bank_file = step.then.bank;
    options.read_aloud = read_aloud_;
    const std::vector<std::filesystem::path> banks = folders(options, program.name).banks;
    if (const std::string faults =
            with_lesson_files(options, banks, program, {}, &kept_by(program.name));
        !faults.empty()) {
      return {Step::Kind::Faults, before, faults, step.faults_stay};
    }
    backend_->hand_over(program.name, program.title);
    try {
      run_programs(*this, program, options);
    } catch (const FileChosen& chosen) {
      return after_chosen(chosen.file);
    }
    page::allow_choose_key(false);
    return goodbye_after(running_.program);
  }

  // After a program ends: a key starts the menu afresh, or in a page without it, the
  // page's first program.
  Step goodbye_after(const std::string& program) const {
    return {Step::Kind::Goodbye, program == suite_.menu ? Lesson{program, {}} : first_, {}, false};
  }

  // Runs a page screen on a console of its own; a file chosen meanwhile ends it, with the
  // step the file leads to.
  template <typename Show>
  std::optional<Step> on_console(Show show) {
    page::allow_choose_key(false);
    try {
      ShownEvents events(first_.program);
      Console console(*backend_, *backend_, events, kDataFolder);
      show(console);
      return std::nullopt;
    } catch (const FileChosen& chosen) {
      return after_chosen(chosen.file);
    }
  }

  // The chosen file's lesson; or its faults, then the program that ran, as it ran.
  Step after_chosen(const page::ChosenFile& file) {
    page::allow_choose_key(false);
    const std::string name = chosen_file_name(file.name);
    std::string fault =
        file.fault.empty() ? keep_file(name, file.bytes) : one_fault(name, file.fault);
    if (fault.empty()) {
      const std::string drill = drill_for(name, running_.program);
      if (!drill.empty()) return {Step::Kind::Run, {drill, name}, {}, false};
      return {Step::Kind::Faults, running_, no_drill_fault(name), false, true};
    }
    return {Step::Kind::Faults, running_, fault, false};
  }

  // The drill the file's name says, else the one running when it is a drill; "" for none.
  std::string drill_for(const std::string& file, const std::string& running) const {
    const std::string name = std::filesystem::path(file).filename().string();
    for (const std::string& drill : suite_.drills) {
      if (teacher::is_bank_file_of(name, drill)) return drill;
    }
    const bool is_drill =
        std::find(suite_.drills.begin(), suite_.drills.end(), running) != suite_.drills.end();
    return is_drill ? running : std::string();
  }

  std::string no_drill_fault(const std::string& file) const {
    return one_fault(file, suite_.misnamed_fault);
  }

  const PageSuite& suite_;
  Lesson first_;             // the page's own lesson
  Lesson running_ = first_;  // the program running, or the last that ran
  const bool read_aloud_ = told_address_value("read", first_.program) == "1";  // as --read-aloud
  std::unique_ptr<PageBackend> backend_;
  PlatformResults platform_results_;
  KeptByProgram kept_;  // what the programs keep across their runs, as long as the page
  // Runs nothing: the loop ends, and the page says goodbye under the suite's own title.
  DrillProgram leaving_{kLeavingName, std::string(kMenuProgram.title), [](Console&) {}};
};

}  // namespace

int run_in_page(const PageSuite& suite) {
  // The module's start-up (its runtime and files), the page's set-up and the first
  // program's start are each a task of their own: none is long enough to keep a slow
  // phone's page from answering meanwhile.
  page::rest_ms(0);
  const DrillProgram* first = first_program(suite);
  PageFrontEnd front_end(
      suite, *first,
      make_browser_backend(clock_start(first->name), menu_in_page(suite, first->name)));
  page::install_files(teacher::kBankFileMostBytes + 1);
  std::error_code error;
  std::filesystem::create_directories(kSiteFolder, error);
  std::filesystem::current_path(kSiteFolder, error);
  page::open_platform_session();
  page::rest_ms(0);
  for (Step step = front_end.first_step();;) step = front_end.next_after(step);
}

}  // namespace rt
