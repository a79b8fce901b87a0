// The lesson routines both drills carry, over the layout routines (layout.h): the answer
// field, the prompt banner and jingle, praise, the practice label, the another-example
// question, the score report, the title picture and the way out to the menu.
//
// Each routine takes what it needs as arguments and returns what a later step uses.
// The lesson object keeps only what lasts across a run: the score and the pupil's names
// (the layout keeps the saved cursor). One Lesson lives for one run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/core/console.h"
#include "shell/layout.h"
#include "shell/settings.h"
#include "teacher/results_file.h"

namespace shell {

// What the answer field takes: the keys it accepts (empty: letters, digits, blank and
// ' - . / :) and how many characters at the most.
struct AnswerField {
  std::string_view keys = {};
  int max_length = 1;
};

// The field of a yes-or-no question, and whether its answer says yes.
inline constexpr AnswerField kYesOrNo{.keys = "YyNn", .max_length = 1};
constexpr bool is_yes(std::string_view answer) { return answer == "y" || answer == "Y"; }

enum class ScoreMode { Practising, Scoring };

// The score of one run; only answers given while scoring count.
struct Score {
  ScoreMode mode = ScoreMode::Practising;
  int right = 0;
  int answers = 0;
  int scored_sentences = 0;
};

struct PupilNames {
  std::string first;
  std::string last;
};

// Where a lesson that reaches its score report leaves its line, when the teacher asked
// for a class results file.
struct ResultsTarget {
  std::string file;
  std::string drill;       // "tense", "joiner"
  std::string bank_title;  // empty for the built-in bank
  std::string fault;       // why the file cannot be written, found when the program started
};

// A lesson is drawn with the layout routines, which it carries as its own.
class Lesson : public Layout {
 public:
  Lesson(rt::Console& console, const DrillSettings& settings);
  virtual ~Lesson();

  // Answer field: what the pupil typed, once Enter ends a field that is not empty.
  std::string read_answer(const AnswerField& field);

  // Prompt banner and jingle; returns on the space bar.
  void prompt_banner();

  // Lesson frame.
  void praise();
  void show_practice_label();
  // The question on row 24, the cursor recorded after it, and the pupil's answer.
  std::string ask_another_example();
  // Ends the lesson: a restart when the pupil plays again, else it returns with the run
  // ending for the menu; the drill then returns at once.
  void score_report(const Score& score, std::string_view first_name);

  // Title picture (with a results file's fault under it) and exit.
  void show_title_picture();
  [[noreturn]] void leave_to_menu();

  const DrillSettings& settings() const { return settings_; }
  const Score& score() const { return score_; }
  const PupilNames& pupil_names() const { return names_; }

  // From now on the score report appends this lesson's line to the results file.
  void keep_results(ResultsTarget target) { results_ = std::move(target); }

 protected:
  // What a drill counts as the lesson goes on.
  bool scoring() const { return score_.mode == ScoreMode::Scoring; }
  void start_scoring() { score_.mode = ScoreMode::Scoring; }
  void count_answer();  // while scoring
  // A wrong answer to the sentence of that number in its bank, for the results file;
  // answers while practising are not kept.
  void note_wrong_answer(int sentence, std::string_view typed, std::string_view expected);
  // An answer judged, told to the console's events while scoring with the time the
  // pupil took over it (the last answer field's). Texts are one-byte screen codes.
  void note_answer(int sentence, std::string_view part, rt::AnswerKind kind, std::string_view typed,
                   std::string_view expected);
  void count_scored_sentence() { ++score_.scored_sentences; }
  void set_pupil_names(PupilNames names) { names_ = std::move(names); }

 private:
  void slide_praise(std::string_view message);
  void score_report_with_banner(const Score& score, std::string_view first_name);
  void score_report_below_header(const Score& score, std::string_view first_name);
  void end_for_menu();  // the run ends for the menu once the drill returns
  void write_results(const Score& score);

  const DrillSettings& settings_;
  Score score_;
  PupilNames names_;
  double answer_seconds_ = 0;  // how long the last answer field was open
  std::optional<ResultsTarget> results_;
  std::vector<teacher::WrongAnswer> wrong_answers_;
  // Writes the results line beside the score report, which never waits for another
  // program's lock on the file; joined when the lesson ends, so no line is lost. (A page
  // keeps no results file and starts no thread.)
  std::thread results_writer_;
};

// A number joined into a text: a blank then its digits, 5 -> " 5".
std::string number_text(int n);
// floor(right / total * 100 + 0.5)
int percent_of(int right, int total);

}  // namespace shell
