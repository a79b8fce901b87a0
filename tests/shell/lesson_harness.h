// A lesson on the headless console, as the shell tests drive it: the drill's settings,
// a sentence to show, pushed keys, and the screen read back as text.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "joiner/lesson_settings.h"
#include "runtime/core/backend.h"
#include "runtime/core/dump.h"
#include "runtime/core/keys.h"
#include "runtime/headless/headless_console.h"
#include "shell/lesson.h"
#include "shell/settings.h"
#include "tense/lesson_settings.h"

namespace shell_test {

constexpr double kNoon = 12 * 3600.0;
// A data folder that holds no pictures wherever the tests run from.
inline const std::filesystem::path kNoPictureFolder = "/nonexistent/grammar-drills-test-data";

inline const shell::DrillSettings& tense_settings() { return tense::kLessonSettings; }
inline const shell::DrillSettings& joiner_settings() { return joiner::kLessonSettings; }

class TestLesson : public shell::Lesson {
 public:
  using shell::Lesson::Lesson;
  using shell::Lesson::start_scoring;
};

// A place no routine under test records, saved before a call to show that the call
// recorded no cursor of its own.
constexpr shell::CursorPlace kUnrecorded{25, 39};

inline void expect_cursor_unrecorded(const shell::Lesson& lesson) {
  EXPECT_EQ(lesson.saved_cursor().row, kUnrecorded.row);
  EXPECT_EQ(lesson.saved_cursor().col, kUnrecorded.col);
}

struct Drill {
  explicit Drill(const shell::DrillSettings& settings, double clock = kNoon,
                 std::filesystem::path data_dir = kNoPictureFolder)
      : headless(clock, std::move(data_dir)), lesson(headless.console, settings) {}

  rt::Console& console() { return headless.console; }
  rt::HeadlessBackend& keys() { return headless.backend; }
  const rt::Screen& screen() const { return headless.console.screen(); }
  int pixel(int x, int y) const { return screen().pixel(x, y); }

  // Row r of the screen as text, 40 characters.
  std::string row(int r) const {
    return rt::screen_text(screen())[static_cast<std::size_t>(r - 1)];
  }
  // len characters of row r from column col.
  std::string text_at(int r, int col, std::size_t len) const {
    return row(r).substr(static_cast<std::size_t>(col - 1), len);
  }
  void mark_cursor_unrecorded() {
    console().locate(kUnrecorded.row, kUnrecorded.col);
    lesson.save_cursor();
    console().locate(1, 1);
  }
  int beeps() const {
    const std::string log = headless.event_log();
    int count = 0;
    for (std::size_t at = log.find("beep\n"); at != std::string::npos;
         at = log.find("beep\n", at + 1)) {
      ++count;
    }
    return count;
  }

  rt::HeadlessConsole headless;
  TestLesson lesson;
};

// The 25 rows of a screen that holds only the given texts, each {row, column, text}.
struct Placed {
  int row;
  int col;
  std::string text;
};
inline std::array<std::string, 25> screen_with(const std::vector<Placed>& texts) {
  std::array<std::string, 25> rows;
  rows.fill(std::string(40, ' '));
  for (const Placed& placed : texts) {
    rows[static_cast<std::size_t>(placed.row - 1)].replace(static_cast<std::size_t>(placed.col - 1),
                                                           placed.text.size(), placed.text);
  }
  return rows;
}

// How a routine ended the run; a failure when it returned instead.
inline rt::ProgramExit exit_of(const std::function<void()>& routine) {
  try {
    routine();
  } catch (const rt::ProgramExit& exit) {
    return exit;
  }
  ADD_FAILURE() << "the routine returned instead of ending the run";
  return {rt::ProgramExit::Kind::Quit, "(returned)"};
}

// The same for a routine that may also end the run by returning with its end set on the
// console (a lesson's normal end); a failure when it returned without.
inline rt::ProgramExit exit_of(rt::Console& console, const std::function<void()>& routine) {
  try {
    routine();
  } catch (const rt::ProgramExit& exit) {
    return exit;
  }
  if (std::optional<rt::ProgramExit> end = console.take_run_end()) return *end;
  ADD_FAILURE() << "the routine returned without ending the run";
  return {rt::ProgramExit::Kind::Quit, "(returned)"};
}

inline void expect_left_for_menu(const rt::ProgramExit& exit) {
  EXPECT_EQ(exit.kind, rt::ProgramExit::Kind::RunProgram);
  EXPECT_EQ(exit.program, "menu");
}

inline std::string extended(char scan) { return std::string{rt::kExtendedKeyPrefix, scan}; }

}  // namespace shell_test
