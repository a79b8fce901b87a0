// The banner between two screens: "Push SPACE bar or Esc", a jingle, and the key wait.
#include "runtime/core/keys.h"
#include "runtime/core/screen.h"
#include "shell/banner_strings.h"
#include "shell/lesson.h"

namespace shell {

namespace {
constexpr int kBannerTop = 177;
constexpr int kBannerFirstRow = 23;  // what banner_clears_first blanks from
}  // namespace

void Lesson::prompt_banner() {
  if (settings_.banner_clears_first) clear_below(kBannerFirstRow);
  con_.draw_macro(kBannerMacro);
  con_.play_macro(kBannerJingle);
  for (;;) {
    const std::string key = con_.wait_for_key();
    if (key == " ") break;
    if (key == rt::kEscapeKey) leave_to_menu();
  }
  con_.draw_line(0, kBannerTop, rt::kScreenWidth - 1, rt::kScreenHeight - 1, rt::kBlack,
                 rt::LineKind::FilledBox);
}

}  // namespace shell
