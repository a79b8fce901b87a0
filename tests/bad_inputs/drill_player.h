// Plays a drill in-process on a budgeted headless console: keys typed ahead before the
// run, then one list entry of keys each time the drill waits for a key with none
// queued (a prompt). Reports how the run ended, the screen, the events and stderr.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/budgeted_console.h"
#include "joiner/joiner_drill.h"
#include "runtime/core/dump.h"
#include "runtime/core/picture.h"
#include "support/temp_folder.h"
#include "tense/tense_drill.h"

namespace bad_inputs {

enum class Drill { Tense, Joiner };

inline const char* drill_name(Drill drill) { return drill == Drill::Tense ? "tense" : "joiner"; }

inline std::filesystem::path shipped_data() {
  return std::filesystem::path(TEST_SOURCE_DIR) / "data";
}

constexpr double kTenOClock = 36000;

struct Play {
  explicit Play(Drill which) : drill(which) {}

  Drill drill;
  std::filesystem::path data_dir = shipped_data();
  double clock_start = kTenOClock;
  std::string typed_ahead;           // queued before the run starts, each char one key
  std::vector<std::string> prompts;  // keys for the n-th prompt, each char one key
};

struct Outcome {
  rt::ProgramExit exit{rt::ProgramExit::Kind::Quit, {}};
  bool keys_ran_out = false;  // a key was wanted and none was left
  bool hung = false;
  std::string screen;  // 25 lines of 40 characters read back from the pixels
  std::string events;
  std::string stderr_text;
  std::string first_name;   // as the drill kept it
  std::size_t prompts = 0;  // times the drill waited for a key with none queued
  std::size_t keys_left = 0;
  double virtual_seconds = 0;
  bool band_blank = false;     // the top 40 pixel rows all colour 0
  bool band_as_shown = false;  // ... as the title picture has them, corner blanked

  bool left_to_menu() const {
    return exit.kind == rt::ProgramExit::Kind::RunProgram && exit.program == "menu";
  }
  std::string row(int r) const {  // text row r, 1-based
    return screen.substr(static_cast<std::size_t>(r - 1) * (rt::kTextCols + 1), rt::kTextCols);
  }
};

template <typename DrillType>
void run_keeping_name(DrillType& drill, std::string& first_name) {
  try {
    drill.run();
  } catch (...) {
    first_name = drill.pupil_names().first;
    throw;
  }
  first_name = drill.pupil_names().first;  // a lesson that ended for the menu
}

inline void run_once(Drill drill, rt::Console& console, std::string& first_name) {
  if (drill == Drill::Tense) {
    tense::TenseDrill tense_drill(console);
    run_keeping_name(tense_drill, first_name);
  } else {
    joiner::JoinerDrill joiner_drill(console);
    run_keeping_name(joiner_drill, first_name);
  }
}

constexpr int kBandRows = 40;  // the title band that no drill clears while it runs

inline bool same_band(const rt::Screen& a, const rt::Screen& b) {
  for (int y = 0; y < kBandRows; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
    }
  }
  return true;
}

// The screen as show_title_picture leaves it, read straight from the picture file.
inline bool band_as_shown(Drill drill, const std::filesystem::path& data_dir,
                          const rt::Screen& screen) {
  const auto file =
      rt::find_file_ignoring_case(data_dir, drill == Drill::Tense ? "tense.pic" : "joiner.PIC");
  std::error_code error;
  if (!file || !std::filesystem::is_regular_file(*file, error)) return false;
  std::ifstream in(*file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto picture = rt::decode_picture(bytes);
  if (!picture) return false;
  rt::Screen shown;
  shown.copy_from(*picture);
  shown.fill_rect(0, 0, 3, 3, 0);
  return same_band(screen, shown);
}

// One run, restarts included, as the program's own loop runs it.
inline Outcome play(const Play& play) {
  fuzz::BudgetedConsole headless(play.clock_start, play.data_dir, drill_name(play.drill));
  headless.backend.push_keys(play.typed_ahead);
  std::size_t next_prompt = 0;
  headless.budget.on_key_wanted([&](rt::HeadlessBackend& backend) {
    if (next_prompt >= play.prompts.size()) return false;
    backend.push_keys(play.prompts[next_prompt++]);
    return true;
  });

  Outcome outcome;
  testing::internal::CaptureStderr();
  try {
    for (;;) {
      try {
        run_once(play.drill, headless.console, outcome.first_name);
        // A drill that returns ends as it asked, else as Quit, which no drill does by itself.
        if (std::optional<rt::ProgramExit> end = headless.console.take_run_end()) outcome.exit = *end;
        break;
      } catch (const rt::ProgramExit& exit) {
        if (exit.kind != rt::ProgramExit::Kind::Restart) {
          outcome.exit = exit;
          break;
        }
      }
      headless.budget.restart();
      headless.console.reset();
    }
  } catch (const rt::KeysUsedUp&) {
    outcome.keys_ran_out = true;
  } catch (const fuzz::RunHung&) {
    outcome.hung = true;
  }
  outcome.stderr_text = testing::internal::GetCapturedStderr();
  // The backend's idle-step limit ends a run that stops taking keys as Quit.
  if (!outcome.keys_ran_out && outcome.exit.kind == rt::ProgramExit::Kind::Quit) {
    outcome.hung = true;
  }
  outcome.screen = rt::screen_text_joined(headless.console.screen());
  outcome.events = headless.event_log();
  // The program's own loop announces the hand-over as the headless mode does.
  if (outcome.exit.kind == rt::ProgramExit::Kind::RunProgram) {
    outcome.events += "run " + outcome.exit.program + "\n";
  }
  outcome.prompts = headless.budget.prompts();
  outcome.keys_left = headless.backend.queued_keys();
  outcome.virtual_seconds = headless.backend.virtual_seconds();
  const rt::Screen black;
  outcome.band_blank = same_band(headless.console.screen(), black);
  outcome.band_as_shown = band_as_shown(play.drill, play.data_dir, headless.console.screen());
  return outcome;
}

struct Lesson {
  std::string first_name = "Ann";
  bool instructions = false;
  int practice_sentences = 1;  // 1 to 3
  bool word_too_long = false;  // joiner's score message stops there and waits for a key
};

// The keys of a whole lesson, one entry per prompt: every answer wrong ("x") or the
// first tense, a space at each banner, and no to playing again.
inline std::vector<std::string> whole_lesson(Drill drill, const Lesson& lesson = {}) {
  const bool tense = drill == Drill::Tense;
  std::vector<std::string> prompts = {lesson.instructions ? "y\r" : "n\r"};
  if (lesson.instructions) prompts.insert(prompts.end(), tense ? 8 : 5, " ");  // the pages
  prompts.push_back(lesson.first_name + "\r");
  prompts.push_back("Lee\r");
  // tense: verb, banner, tense; joiner: verb, banner, subject, banner, complement.
  const std::vector<std::string> answers =
      tense ? std::vector<std::string>{"x\r", " ", "1\r"}
            : std::vector<std::string>{"x\r", " ", "x\r", " ", "x\r"};
  for (int practice = 1; practice <= lesson.practice_sentences; ++practice) {
    prompts.insert(prompts.end(), answers.begin(), answers.end());
    // Another example? After the third practice sentence a banner takes its place.
    prompts.push_back(practice < lesson.practice_sentences ? "y\r" : practice < 3 ? "n\r" : " ");
  }
  for (int scored = 1; scored <= 10; ++scored) {
    prompts.insert(prompts.end(), answers.begin(), answers.end());
    prompts.push_back(" ");  // banner before the next sentence, or before the score report
  }
  if (lesson.word_too_long) prompts.push_back("k");
  prompts.push_back("n\r");  // play again?
  return prompts;
}

using test_support::TempFolder;

}  // namespace bad_inputs
