// The cheer after a right answer, picked at random from the drill's six texts.
#include <cmath>
#include <string>

#include "shell/lesson.h"

namespace shell {

namespace {
constexpr int kSlideColumns[] = {3, 5, 7, 9, 11, 13};
}  // namespace

void Lesson::praise() {
  if (scoring()) ++score_.right;
  const auto& texts = settings_.praise_texts;
  const double pick = std::floor(con_.random_unit() * static_cast<double>(texts.size()));
  std::size_t index = static_cast<std::size_t>(pick);
  if (index >= texts.size()) index = texts.size() - 1;
  const std::string_view message = texts[index];
  con_.read_aloud().more(message);

  if (settings_.praise_display == PraiseDisplay::SlideThenCentred) slide_praise(message);
  print_centred(settings_.praise_row, message);
  if (settings_.praise_display == PraiseDisplay::SlideThenCentred) pause();
}

// The message flickers rightwards along its row; each step is shown as it is printed.
void Lesson::slide_praise(std::string_view message) {
  clear_below(settings_.praise_row);
  const std::string blanks(message.size(), ' ');
  for (const int col : kSlideColumns) {
    con_.locate(settings_.praise_row, col);
    con_.print_text(message, true);
    con_.present();
    con_.locate(settings_.praise_row, col);
    con_.print_text(blanks, true);
    con_.present();
  }
}

}  // namespace shell
