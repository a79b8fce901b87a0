// A tense drill on a headless console with a simulated pupil: whenever the drill wants a
// key and none is queued, the pupil reads the question off the screen and types an answer
// that follows its plan. It keeps what it saw, so tests can check every screen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/console.h"
#include "runtime/dump.h"
#include "runtime/headless_backend.h"
#include "runtime/program.h"
#include "runtime/screen.h"
#include "tense/tense_drill.h"

namespace tense_test {

using ScreenRows = std::array<std::string, rt::kTextRows>;
using ScreenCopy = std::array<std::uint8_t, rt::kScreenBytes>;

inline std::string data_dir() { return std::string(TEST_SOURCE_DIR) + "/data"; }

inline std::string rtrim(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Row `row` (1-based) from column `col` on, trailing blanks dropped.
inline std::string row_from(const ScreenRows& rows, int row, int col) {
  return rtrim(rows[row - 1].substr(col - 1));
}

struct Snapshot {
  explicit Snapshot(const rt::Screen& screen) : rows(rt::screen_text(screen)) {
    std::copy(screen.bytes().begin(), screen.bytes().end(), bytes.begin());
  }
  int pixel(int x, int y) const {
    ScreenCopy copy = bytes;
    rt::Screen view{rt::ScreenBytes(copy)};
    return view.pixel(x, y);
  }
  ScreenRows rows;
  ScreenCopy bytes{};
};

// Lets the test's pupil answer each time the drill asks for a key that is not there.
class PupilBackend : public rt::HeadlessBackend {
 public:
  PupilBackend(std::ostream& events, double clock) : rt::HeadlessBackend(nullptr, events, clock) {}

  std::string next_key(const rt::Screen& screen) override {
    if (queued_keys() == 0 && on_empty) on_empty(screen);
    return rt::HeadlessBackend::next_key(screen);
  }

  std::function<void(const rt::Screen&)> on_empty;
};

// How the pupil answers one lesson. Patterns hold one letter a sentence shown, 'r' for a
// right answer and 'w' for a wrong one, used in turn and repeated when they run out.
struct Plan {
  bool instructions = false;
  int practice = 1;  // sentences practised, 1 to 3
  std::string verbs = "r";
  std::string tenses = "r";
  std::string play_again = "n";
};

// What the pupil met in one lesson.
struct LessonLog {
  std::vector<int> sentence_order;  // the drill's order, read when the lesson opened
  std::vector<int> records_shown;   // record of each sentence shown, identified by its text
  std::vector<Snapshot> banners;    // the screen at each prompt banner
  std::vector<Snapshot> verb_prompts;
  int expected_right = 0;  // right answers the pupil gave while being scored
  int counts_at_opening = -1;  // right_count + answer_count + scored_count when it opened
  int answer_count = -1;   // the drill's counts at the play-again question
  int right_count = -1;
  std::unique_ptr<Snapshot> report;
};

inline char pattern_at(const std::string& pattern, std::size_t index) {
  return pattern[index % pattern.size()];
}

class Pupil {
 public:
  Pupil(rt::Console& console, std::vector<Plan> plans) : console_(console), plans_(std::move(plans)) {}

  void attach(const tense::TenseDrill* drill) { drill_ = drill; }

  void act(const rt::Screen& screen) {
    const ScreenRows rows = rt::screen_text(screen);
    const std::string line = rows[console_.cursor_row() - 1];
    const bool banner_up = screen.pixel(100, 199) == 3;  // bottom edge of the first scroll
    if (banner_up) {
      log().banners.emplace_back(screen);
      type(" ");
    } else if (has(line, "Do you want instructions (Y/N)? ")) {
      lessons.emplace_back();
      log().sentence_order.assign(drill_->sentence_order.begin() + 1, drill_->sentence_order.end());
      log().counts_at_opening = drill_->right_count + drill_->answer_count + drill_->scored_count;
      type(plan().instructions ? "y\r" : "n\r");
    } else if (has(line, "What is your first name? ")) {
      type("Ann\r");
    } else if (has(line, "And your last name? ")) {
      type("Lee\r");
    } else if (has(line, "The verb is:  ")) {
      answer_verb(screen, rows);
    } else if (has(line, "Your choice (1-6)?  ")) {
      answer_tense();
    } else if (has(line, "Another example? (Y/N)")) {
      type(static_cast<int>(log().records_shown.size()) < plan().practice ? "y\r" : "n\r");
    } else if (has(line, "Do you want to play again? ")) {
      log().report = std::make_unique<Snapshot>(screen);
      log().answer_count = drill_->answer_count;
      log().right_count = drill_->right_count;
      type(plan().play_again + "\r");
    } else {
      ADD_FAILURE() << "no question on the cursor's row " << console_.cursor_row() << ": '"
                    << line << "'";
      type("\x1b");
    }
  }

  std::vector<LessonLog> lessons;

 private:
  static bool has(const std::string& line, const std::string& text) {
    return line.find(text) != std::string::npos;
  }
  LessonLog& log() { return lessons.back(); }
  const Plan& plan() const { return plans_.at(std::min(lessons.size(), plans_.size()) - 1); }
  void type(const std::string& keys) {
    static_cast<rt::HeadlessBackend&>(console_.backend()).push_keys(keys);
  }
  std::size_t sentence_index() const { return lessons.back().records_shown.size() - 1; }
  bool scored() const { return static_cast<int>(sentence_index()) >= plan().practice; }

  // The sentence stands from column 3 on row 7, and on row 9 when it wraps.
  int record_on_screen(const ScreenRows& rows) const {
    std::string text = rows[6].substr(2, 36);
    const std::string second = rtrim(rows[8].substr(2, 36));
    if (!second.empty()) text += second;  // the first line keeps its trailing blank
    for (int record = 1; record <= tense::kBankSize; ++record) {
      if (rtrim(text) == drill_->bank[record].sentence) return record;
    }
    ADD_FAILURE() << "no sentence of the bank on the screen: '" << text << "'";
    return 1;
  }

  void answer_verb(const rt::Screen& screen, const ScreenRows& rows) {
    log().records_shown.push_back(record_on_screen(rows));
    log().verb_prompts.emplace_back(screen);
    const std::string& verb = drill_->bank[log().records_shown.back()].verb;
    const bool right = pattern_at(plan().verbs, sentence_index()) == 'r';
    if (right && scored()) ++log().expected_right;
    // A capital first letter is wrong: answers must match exactly.
    std::string answer = verb;
    if (!right) answer[0] = static_cast<char>(answer[0] - 'a' + 'A');
    type(answer + "\r");
  }

  void answer_tense() {
    const int tense = drill_->bank[log().records_shown.back()].tense_number;
    const bool right = pattern_at(plan().tenses, sentence_index()) == 'r';
    if (right && scored()) ++log().expected_right;
    const int choice = right ? tense : tense % tense::kTenseCount + 1;
    type(std::to_string(choice) + "\r");
  }

  rt::Console& console_;
  std::vector<Plan> plans_;
  const tense::TenseDrill* drill_ = nullptr;
};

// One program run of the drill with restarts, as the program runs it, answered by a pupil.
struct PupilRig {
  PupilRig(double clock, std::vector<Plan> plans)
      : backend(events, clock), console(backend, data_dir()), pupil(console, std::move(plans)) {
    backend.on_empty = [this](const rt::Screen& screen) { pupil.act(screen); };
  }

  rt::ProgramExit play() {
    return rt::run_drill(console, {"tense", [this](rt::Console& run_console) {
                                     tense::TenseDrill drill(run_console);
                                     pupil.attach(&drill);
                                     drill.run();
                                   }});
  }

  std::ostringstream events;
  PupilBackend backend;
  rt::Console console;
  Pupil pupil;
};

}  // namespace tense_test
