// A joiner drill on a headless console whose backend keeps a copy of the screen each
// time a key is taken, so a test can look at every screen the pupil answered on.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "joiner/joiner_drill.h"
#include "runtime/core/backend.h"
#include "runtime/core/console.h"
#include "runtime/core/dump.h"
#include "runtime/core/screen.h"
#include "runtime/headless/headless_backend.h"

namespace joiner_test {

using ScreenCopy = std::array<std::uint8_t, rt::kScreenBytes>;
using ScreenRows = std::array<std::string, rt::kTextRows>;

// Keys from the backend's queue, keeping a copy of the screen each time one is taken.
class RecordingKeys : public rt::KeySource {
 public:
  explicit RecordingKeys(rt::HeadlessBackend& backend) : backend_(backend) {}

  std::string next_key() override {
    std::string key = backend_.next_key();
    ScreenCopy copy;
    std::copy(backend_.screen().bytes().begin(), backend_.screen().bytes().end(), copy.begin());
    screens.push_back(copy);
    times.push_back(backend_.virtual_seconds());
    return key;
  }

  std::vector<ScreenCopy> screens;  // one per key taken, in the order taken
  std::vector<double> times;        // the virtual clock when each key was taken

 private:
  rt::HeadlessBackend& backend_;
};

inline ScreenRows rows_of(ScreenCopy copy) {
  rt::Screen view{rt::ScreenBytes(copy)};
  return rt::screen_text(view);
}

inline int pixel_of(ScreenCopy copy, int x, int y) {
  rt::Screen view{rt::ScreenBytes(copy)};
  return view.pixel(x, y);
}

// The text of `row` (1-based) from column `col` on, `length` characters.
inline std::string text_at(const ScreenRows& rows, int row, int col, std::size_t length) {
  return rows[row - 1].substr(col - 1, length);
}

inline std::string trimmed_row(const ScreenRows& rows, int row) {
  std::string line = rows[row - 1];
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

struct LessonRig {
  explicit LessonRig(double clock, joiner::SentenceBank bank = joiner::kSentenceBank)
      : backend(events, clock),
        recorder(backend),
        console(backend, recorder, backend.events(), {}),
        drill(console, bank) {}

  // Queues typed keys; a mark names the next key, whose screen shows what came before it.
  void type(const std::string& keys) {
    backend.push_keys(keys);
    pushed += keys.size();
  }
  void mark(const std::string& name) { marks[name] = pushed; }
  ScreenCopy screen_at(const std::string& name) const {
    return recorder.screens.at(marks.at(name));
  }
  ScreenRows rows_at(const std::string& name) const { return rows_of(screen_at(name)); }
  double time_at(const std::string& name) const { return recorder.times.at(marks.at(name)); }

  // Runs the exercise until the drill leaves; returns how it left (by unwinding, or by
  // returning with the run's end set), or nothing when the keys ran out first.
  std::optional<rt::ProgramExit> play() {
    try {
      drill.exercise();
      return console.take_run_end();
    } catch (const rt::ProgramExit& exit) {
      unwound = true;
      return exit;
    } catch (const rt::KeysUsedUp&) {
    }
    return std::nullopt;
  }

  std::ostringstream events;
  rt::HeadlessBackend backend;
  RecordingKeys recorder;
  rt::Console console;
  joiner::JoinerDrill drill;
  std::size_t pushed = 0;
  std::map<std::string, std::size_t> marks;
  bool unwound = false;  // play() ended by an exception
};

// A record's words as strings, to build the expected lines from.
struct RecordText {
  explicit RecordText(const joiner::SentenceRecord& record)
      : sentence(record.sentence),
        subject(record.subject),
        linking_verb(record.linking_verb),
        complement(record.complement),
        complement_kind(record.complement_kind) {}
  std::string sentence;
  std::string subject;
  std::string linking_verb;
  std::string complement;
  joiner::ComplementKind complement_kind;
};

// The first clock from `from` on whose shuffle draws `record` first.
inline double clock_with_first_record(int record, double from = 36000.0) {
  for (double clock = from;; clock += 1.0) {
    std::ostringstream quiet;
    rt::HeadlessBackend backend(quiet, clock);
    rt::Console console(backend, backend, backend.events(), {});
    joiner::JoinerDrill drill(console);
    drill.start_up();
    if (drill.sentence_order_at(1) == record) return clock;
  }
}

}  // namespace joiner_test

namespace joiner_test {

// `text` as a trimmed row shows it from `column`.
inline std::string padded_line(int column, const std::string& text) {
  return std::string(column - 1, ' ') + text;
}

}  // namespace joiner_test
