// The end of a run: the score with its percentage, and the offer to play again.
#include <ctime>
#include <string>

#include "runtime/core/messages.h"
#include "runtime/core/utf8.h"
#include "shell/lesson.h"

namespace shell {

namespace {

// With the left edge in column 2, the widest line fills columns 2 to 38 of the 40.
constexpr int kScoreWidth = 37;
constexpr int kScoreLeft = 2;
constexpr int kHeadingRow = 7;
constexpr int kPlayAgainCol = 2;
constexpr std::string_view kScoreHeading = "Y O U R   S C O R E";
// Kept without its question mark, which the two reports add in their own way.
constexpr std::string_view kPlayAgain = "Do you want to play again";

// "You got 7 right out of 20 answers, Ann.  That's 35%." as the drill lays it out; the text.
std::string print_score(Lesson& lesson, const Score& score, std::string_view first_name) {
  const DrillSettings& settings = lesson.settings();
  // number_text brings the blank before each number and count_word the blanks on both its sides,
  // so the pieces around them have none. One right out of 8 gives (200 + 8) / 16 = 13, shown as "
  // 13%".
  const std::string message = "You got" + number_text(score.right) + " right out of" +
                              number_text(score.answers) + std::string(settings.count_word) +
                              std::string(first_name) + ".  That's" +
                              number_text(percent_of(score.right, score.answers)) + "%.";
  lesson.print_paragraph({.text = message,
                          .row = settings.score_row,
                          .left = kScoreLeft,
                          .width = kScoreWidth,
                          .spacing = settings.score_spacing});
  return message;
}

}  // namespace

// The results line and the event come before anything is drawn, because the pupil can leave at the
// banner with Esc or start the program again, and neither way comes back here.
void Lesson::score_report(const Score& score, std::string_view first_name) {
  write_results(score);
  con_.events().lesson_scored({score.right, score.answers, percent_of(score.right, score.answers)});
  if (settings_.score_report_style == ScoreReportStyle::BannerPictureHeading) {
    score_report_with_banner(score, first_name);
  } else {
    score_report_below_header(score, first_name);
  }
}

void Lesson::score_report_with_banner(const Score& score, std::string_view first_name) {
  prompt_banner();
  show_title_picture();
  print_centred(kHeadingRow, kScoreHeading);
  con_.read_aloud().sentence(kScoreHeading);
  // Shortens only the name on the screen; the results line uses the names the lesson keeps. With a
  // limit of 8, "Christopher" is shown as "Christop".
  if (settings_.score_name_limit != 0 && first_name.size() > settings_.score_name_limit) {
    first_name = first_name.substr(0, settings_.score_name_limit);
  }
  con_.read_aloud().question(print_score(*this, score, first_name));
  con_.locate(settings_.play_again_row, kPlayAgainCol);
  con_.read_aloud().more(std::string(kPlayAgain) + "?");
  // is_yes takes a lone y or Y, so another answer, even "yes", leads to the menu. The restart must
  // not return, or the next line would end the run for the menu all the same.
  if (is_yes(con_.input_answer(kPlayAgain))) con_.restart_program();
  end_for_menu();
}

// Keeps what stands above the heading row and writes the score into the cleared part, with no
// banner or picture before it. The answer comes through the lesson's own yes-or-no field.
void Lesson::score_report_below_header(const Score& score, std::string_view first_name) {
  clear_below(kHeadingRow);
  con_.read_aloud().sentence("");  // the last sentence is gone from the screen
  con_.read_aloud().question(print_score(*this, score, first_name));
  print_at(23, 1, kBlankLine);
  const std::string question = std::string(kPlayAgain) + "? ";
  print_at(settings_.play_again_row, kPlayAgainCol, question);
  con_.read_aloud().more(question);
  if (is_yes(read_answer(kYesOrNo))) con_.restart_program();
  end_for_menu();
}

void Lesson::note_wrong_answer(int sentence, std::string_view typed, std::string_view expected) {
  // Both texts are copied, since the views need not outlive this call and the list is kept until
  // the score report.
  if (scoring()) wrong_answers_.push_back({std::string(typed), std::string(expected), sentence});
}

void Lesson::note_answer(int sentence, std::string_view part, rt::AnswerKind kind,
                         std::string_view typed, std::string_view expected) {
  if (!scoring()) return;
  // Right means equal code for code, so a difference in capitals or blanks counts as wrong here.
  // The time is that of the last answer field, so an answer must be told before the next field
  // opens.
  con_.events().answer_given({.sentence = sentence,
                              .part = std::string(part),
                              .kind = kind,
                              .response = rt::latin1_to_utf8(typed),
                              .correct = rt::latin1_to_utf8(expected),
                              .right = typed == expected,
                              .latency_seconds = answer_seconds_});
}

// The lesson is whole once its score report is reached, whatever the pupil does next. The
// line is written beside the report, which shows at once; one that cannot be written is
// told on stderr.
void Lesson::write_results(const Score& score) {
  // Without a call to keep_results there is no target, and no thread is started.
  if (!results_) return;
  const teacher::LessonResult result{.drill = results_->drill,
                                     .bank_title = results_->bank_title,
                                     .first_name = names_.first,
                                     .last_name = names_.last,
                                     .right_count = score.right,
                                     .answer_count = score.answers,
                                     .percent = percent_of(score.right, score.answers),
                                     .wrong_answers = wrong_answers_};
  // The time is taken here and not in the thread, so the line carries the moment of the score even
  // when the writing has to wait.
  const std::time_t now = std::time(nullptr);
  std::tm local_time{};
  ::localtime_r(&now, &local_time);
  // Giving a new thread to a std::thread that is still joinable would end the program.
  if (results_writer_.joinable()) results_writer_.join();  // a lesson scores once
  results_writer_ =
      std::thread([file = results_->file, drill = results_->drill, result, local_time] {
        // An empty text means the line was written. The thread works on captured copies and does
        // not reach into the lesson while the pupil goes on.
        if (const std::string error = teacher::append_result(file, result, local_time);
            !error.empty()) {
          rt::tell(drill, error);
        }
      });
}

}  // namespace shell
