// The banner between two screens: "Push SPACE bar or Esc", a jingle, and the key wait.
#include "runtime/core/screen.h"
#include "shell/banner_strings.h"
#include "shell/lesson.h"

namespace shell {

namespace {
constexpr int kBannerTop = 177;
}

void Lesson::prompt_banner() {
  if (settings_.banner_clears_first) {
    clear_row = 23;
    clear_below();
  }
  for (const std::string_view macro : kBannerMacros) con_.draw_macro(macro);
  con_.play_macro(kBannerJingle);
  for (;;) {
    banner_key = wait_for_key();
    if (banner_key == " ") break;
    if (banner_key == "\x1b") leave_to_menu();
  }
  con_.draw_line(0, kBannerTop, rt::kScreenWidth - 1, rt::kScreenHeight - 1, 0,
                 rt::LineKind::FilledBox);
}

}  // namespace shell
