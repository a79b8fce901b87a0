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

#include "runtime/core/console.h"
#include "runtime/core/dump.h"
#include "runtime/core/screen.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/start/program.h"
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

// Lets the test's pupil answer each time the drill asks for a key that is not there. The
// pupil thinks a few polls first, so the virtual clock moves on as it would for a child.
class PupilKeys : public rt::KeySource {
 public:
  static constexpr int kThinkingPolls = 25;

  explicit PupilKeys(rt::HeadlessBackend& backend) : backend_(backend) {}

  std::string next_key() override {
    if (backend_.queued_keys() == 0 && on_empty) {
      if (++polls_without_key_ < kThinkingPolls) return "";
      polls_without_key_ = 0;
      on_empty(backend_.screen());
    }
    return backend_.next_key();
  }

  std::function<void(const rt::Screen&)> on_empty;

 private:
  rt::HeadlessBackend& backend_;
  int polls_without_key_ = 0;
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
  std::vector<int> sentence_order;  // the drill's order, positions 1 to 24, read at the opening
  std::vector<int> records_shown;   // record of each sentence shown, identified by its text
  // Every screen the pupil answered, with the kind of question: "banner", "instructions",
  // "first name", "last name", "verb", "tense", "another example", "play again".
  std::vector<std::pair<std::string, Snapshot>> screens;
  int expected_right = 0;      // right answers the pupil gave while being scored
  int counts_at_opening = -1;  // right_count + answer_count + scored_count at the opening
  int answer_count = -1;       // the drill's counts at the play-again question
  int right_count = -1;

  // The screens of one kind, in order.
  std::vector<const Snapshot*> of(const std::string& kind) const {
    std::vector<const Snapshot*> found;
    for (const auto& [k, snapshot] : screens) {
      if (k == kind) found.push_back(&snapshot);
    }
    return found;
  }
  // The screens that came right after each screen of a kind.
  std::vector<const Snapshot*> after(const std::string& kind) const {
    std::vector<const Snapshot*> found;
    for (std::size_t i = 0; i + 1 < screens.size(); ++i) {
      if (screens[i].first == kind) found.push_back(&screens[i + 1].second);
    }
    return found;
  }
};

inline char pattern_at(const std::string& pattern, std::size_t index) {
  return pattern[index % pattern.size()];
}

class Pupil {
 public:
  Pupil(rt::Console& console, std::vector<Plan> plans)
      : console_(console), plans_(std::move(plans)) {}

  void attach(const tense::TenseDrill* drill) { drill_ = drill; }

  void act(const rt::Screen& screen) {
    const ScreenRows rows = rt::screen_text(screen);
    const std::string line = rows[console_.cursor_row() - 1];
    const bool banner_up = screen.pixel(100, 199) == 3;  // bottom edge of the first scroll
    if (!banner_up && has(line, "Do you want instructions (Y/N)? ")) {
      lessons.emplace_back();
      log().sentence_order.assign(drill_->sentence_order().begin(), drill_->sentence_order().end());
      log().counts_at_opening =
          drill_->score().right + drill_->score().answers + drill_->score().scored_sentences;
    }
    if (lessons.empty()) {
      ADD_FAILURE() << "a key is wanted before the instructions question";
      type("\x1b");
      return;
    }
    if (banner_up) {
      answer("banner", screen, " ");
    } else if (has(line, "Do you want instructions (Y/N)? ")) {
      answer("instructions", screen, plan().instructions ? "y\r" : "n\r");
    } else if (has(line, "What is your first name? ")) {
      answer("first name", screen, "Ann\r");
    } else if (has(line, "And your last name? ")) {
      answer("last name", screen, "Lee\r");
    } else if (has(line, "The verb is:  ")) {
      log().records_shown.push_back(record_on_screen(rows));
      answer("verb", screen, verb_answer());
    } else if (has(line, "Your choice (1-6)?  ")) {
      answer("tense", screen, tense_answer());
    } else if (has(line, "Another example? (Y/N)")) {
      const bool more = static_cast<int>(log().records_shown.size()) < plan().practice;
      answer("another example", screen, more ? "y\r" : "n\r");
    } else if (has(line, "Do you want to play again? ")) {
      log().answer_count = drill_->score().answers;
      log().right_count = drill_->score().right;
      answer("play again", screen, plan().play_again + "\r");
    } else {
      ADD_FAILURE() << "no question on the cursor's row " << console_.cursor_row() << ": '" << line
                    << "'";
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
  void answer(const std::string& kind, const rt::Screen& screen, const std::string& keys) {
    log().screens.emplace_back(kind, Snapshot(screen));
    type(keys);
  }
  std::size_t sentence_index() const { return lessons.back().records_shown.size() - 1; }
  bool scored() const { return static_cast<int>(sentence_index()) >= plan().practice; }
  int current_record() const { return lessons.back().records_shown.back(); }

  // The sentence stands from column 3 on row 7, and goes on at row 9 when it wraps.
  int record_on_screen(const ScreenRows& rows) const {
    std::string text = rtrim(rows[6].substr(2, 36));
    const std::string second = rtrim(rows[8].substr(2, 36));
    if (!second.empty()) text += " " + second;
    for (int record = 1; record <= static_cast<int>(drill_->bank().size()); ++record) {
      if (text == drill_->record(record).sentence) return record;
    }
    ADD_FAILURE() << "no sentence of the bank on the screen: '" << text << "'";
    return 1;
  }

  std::string verb_answer() {
    const std::string verb(drill_->record(current_record()).verb);
    const bool right = pattern_at(plan().verbs, sentence_index()) == 'r';
    if (right && scored()) ++log().expected_right;
    // A capital first letter makes it wrong: answers must match exactly.
    std::string typed = verb;
    if (!right) typed[0] = static_cast<char>(typed[0] - 'a' + 'A');
    return typed + "\r";
  }

  std::string tense_answer() {
    const int tense = tense::number_of(drill_->record(current_record()).tense);
    const bool right = pattern_at(plan().tenses, sentence_index()) == 'r';
    if (right && scored()) ++log().expected_right;
    const int choice = right ? tense : tense % tense::kTenseCount + 1;
    return std::to_string(choice) + "\r";
  }

  rt::Console& console_;
  std::vector<Plan> plans_;
  const tense::TenseDrill* drill_ = nullptr;
};

// One program run of the drill with restarts, as the program runs it, answered by a pupil.
struct PupilRig {
  PupilRig(double clock, std::vector<Plan> plans,
           tense::SentenceBank sentences = tense::kSentenceBank)
      : bank(sentences),
        backend(events, clock),
        keys(backend),
        console(backend, keys, backend.events(), data_dir()),
        pupil(console, std::move(plans)) {
    keys.on_empty = [this](const rt::Screen& screen) { pupil.act(screen); };
  }

  rt::ProgramExit play() {
    return rt::run_drill(console, {"tense", "", [this](rt::Console& run_console) {
                                     tense::TenseDrill drill(run_console, bank);
                                     pupil.attach(&drill);
                                     try {
                                       drill.run();
                                     } catch (...) {
                                       unwound = true;
                                       throw;
                                     }
                                   }});
  }

  tense::SentenceBank bank;
  std::ostringstream events;
  rt::HeadlessBackend backend;
  PupilKeys keys;
  rt::Console console;
  Pupil pupil;
  bool unwound = false;  // the drill's last run left by an exception
};

}  // namespace tense_test
