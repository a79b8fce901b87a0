// What a whole lesson tells a front end of its answers and its score: the shared lesson
// scripts played through each drill, the told answers compared with committed texts, and
// the told answers agreeing with the score the report shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "joiner/drill_program.h"
#include "runtime/core/backend.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/headless/script_reader.h"
#include "runtime/start/program.h"
#include "support/golden.h"
#include "tense/drill_program.h"

namespace {

constexpr double kTenOClock = 36000;
const std::filesystem::path kSource = TEST_SOURCE_DIR;

// Every event of the run, one line each; the answers and scores as a learning platform
// would be handed them.
class RecordingEvents final : public rt::EventSink {
 public:
  void picture(std::string_view, rt::PictureEvent, std::string_view) override {}
  void restart() override { log_ << "restart\n"; }
  void run(std::string_view program) override { log_ << "run " << program << '\n'; }
  void answer_given(const rt::GivenAnswer& answer) override {
    char latency[32];
    std::snprintf(latency, sizeof latency, "%.2f", answer.latency_seconds);
    log_ << "answer " << answer.sentence << ' ' << answer.part << ' '
         << (answer.kind == rt::AnswerKind::Choice ? "choice" : "fill-in") << ' '
         << (answer.right ? "right" : "wrong") << " '" << answer.response << "' '" << answer.correct
         << "' " << latency << "s\n";
    ++answers_;
    if (answer.right) ++right_;
  }
  void lesson_scored(const rt::LessonScore& score) override {
    log_ << "scored " << score.right << '/' << score.answers << ' ' << score.percent << "%\n";
    // Each report counts the answers told since the run began.
    EXPECT_EQ(score.answers, answers_) << "answers told before the score report";
    EXPECT_EQ(score.right, right_) << "right answers told before the score report";
    answers_ = right_ = 0;
  }
  std::string text() const { return log_.str(); }

 private:
  std::ostringstream log_;
  int answers_ = 0;
  int right_ = 0;
};

struct LessonCase {
  const char* script;  // in tests/lessons, named after its drill
  rt::DrillProgram (*program)();
};

std::string told_by(const LessonCase& lesson) {
  std::ifstream script(kSource / "tests/lessons" / (std::string(lesson.script) + ".script"));
  EXPECT_TRUE(script) << lesson.script;
  std::ostringstream headless_events;
  rt::HeadlessBackend backend(headless_events, kTenOClock);
  rt::ScriptReader keys(script, backend);
  RecordingEvents events;
  rt::Console console(backend, keys, events, kSource / "data");
  try {
    const rt::ProgramExit exit = rt::run_drill(console, lesson.program());
    if (exit.kind == rt::ProgramExit::Kind::RunProgram)
      return events.text() + "leaves for " + exit.program + "\n";
    return events.text() + "ends\n";
  } catch (const rt::KeysUsedUp&) {
    return events.text() + "keys used up\n";
  }
}

TEST(LessonRecord, WholeLessonsTellEachScoredAnswerAndTheScore) {
  const std::vector<LessonCase> lessons = {
      {"tense", tense::drill_program},         {"tense-right", tense::drill_program},
      {"tense-escape", tense::drill_program},  {"joiner", joiner::drill_program},
      {"joiner-right", joiner::drill_program}, {"joiner-escape", joiner::drill_program}};
  for (const LessonCase& lesson : lessons) {
    SCOPED_TRACE(lesson.script);
    expect_text_matches(told_by(lesson),
                        kSource / "tests/shell/golden" / (std::string(lesson.script) + ".told"));
  }
}

}  // namespace
