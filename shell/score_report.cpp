// The end of a run: the score with its percentage, and the offer to play again.
#include <string>

#include "shell/lesson.h"

namespace shell {

namespace {
constexpr int kScoreWidth = 37;
constexpr int kScoreLeft = 2;
}  // namespace

void Lesson::score_report() {
  if (settings_.score_report_style == ScoreReportStyle::BannerPictureHeading) {
    score_report_with_banner();
  }
  score_report_below_header();
}

std::string Lesson::score_message() const {
  return "You got" + number_text(right_count) + " right out of" + number_text(answer_count) +
         std::string(settings_.count_word) + first_name + ".  That's" + number_text(percent) + "%.";
}

void Lesson::score_report_with_banner() {
  prompt_banner();
  percent = percent_of(right_count, answer_count);
  show_title_picture();
  text_row = 7;
  line_text = "Y O U R   S C O R E";
  print_centred();
  if (settings_.score_name_limit != 0 && first_name.size() > settings_.score_name_limit) {
    first_name.resize(settings_.score_name_limit);
  }
  para_text = score_message();
  text_row = settings_.score_row;
  single_spaced = settings_.score_single_spaced;
  para_width = kScoreWidth;
  para_left = kScoreLeft;
  print_paragraph();
  con_.locate(settings_.play_again_row, 2);
  const std::string answer = con_.input_answer("Do you want to play again");
  if (answer == "Y" || answer == "y") con_.restart_program();
  leave_to_menu();
}

void Lesson::score_report_below_header() {
  percent = percent_of(right_count, answer_count);
  clear_row = 7;
  clear_below();
  para_text = score_message();
  text_row = settings_.score_row;
  para_left = kScoreLeft;
  para_width = kScoreWidth;
  single_spaced = settings_.score_single_spaced;
  print_paragraph();
  con_.locate(23, 1);
  con_.print_text(kBlankLine, false);
  con_.locate(settings_.play_again_row, 2);
  con_.print_text("Do you want to play again? ", false);
  allowed_keys = "YNyn";
  max_length = 1;
  read_answer();
  if (answer_text == "Y" || answer_text == "y") con_.restart_program();
  leave_to_menu();
}

}  // namespace shell
