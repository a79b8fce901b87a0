// Text on the 40 x 25 grid: a centred line, a paragraph wrapped at break characters,
// the sentence being drilled, and the recorded cursor position.
#include <string>
#include <string_view>

#include "runtime/core/text_grid.h"
#include "shell/lesson.h"

namespace shell {

namespace {

constexpr std::string_view kWordTooLong = "\aWORD TOO LONG";

// 1-based position of the rightmost break character among the first `width`
// characters of text, or 0 when there is none.
int rightmost_break(const std::string& text, int width, std::string_view breaks) {
  for (int position = width; position >= 1; --position) {
    if (breaks.find(text[static_cast<std::size_t>(position - 1)]) != std::string_view::npos) {
      return position;
    }
  }
  return 0;
}

}  // namespace

void Lesson::print_centred() {
  text_len = static_cast<int>(line_text.size());
  text_col = settings_.centring_base - text_len / 2;
  con_.locate(text_row, text_col);
  con_.print_text(line_text, false);
  if (settings_.centred_records_cursor) save_cursor();
  if (keep_on_line == 1) {
    keep_on_line = 0;
    return;
  }
  con_.print_text("", true);
}

void Lesson::print_paragraph() {
  text_len = static_cast<int>(para_text.size());
  text_col = para_left;
  for (;;) {
    if (text_row > rt::kTextRows) {
      // Nothing is ever printed below the last row: that would scroll the header away.
      single_spaced = 0;
      return;
    }
    con_.locate(text_row, text_col);
    const bool on_last_row = text_row == rt::kTextRows;
    if (static_cast<int>(para_text.size()) < para_width) {
      print_final_piece(on_last_row);
      return;
    }
    const int position = rightmost_break(para_text, para_width, settings_.break_characters);
    if (position == 0) {
      report_word_too_long();
      return;
    }
    const std::string rest = para_text.substr(static_cast<std::size_t>(position));
    para_text.resize(static_cast<std::size_t>(position));
    const int next_row = text_row + (single_spaced == 1 ? 1 : 2);
    if (next_row > rt::kTextRows) {
      // The rest would fall below the screen; this line is the last one shown.
      print_final_piece(on_last_row);
      return;
    }
    con_.print_text(para_text, !on_last_row);
    para_text = rest;
    text_row = next_row;
  }
}

// The last piece: in tense without a line end and the cursor recorded, in joiner with a
// line end (none on the last row, where it would scroll).
void Lesson::print_final_piece(bool on_last_row) {
  if (settings_.paragraph_ends_with_line_end) {
    con_.print_text(para_text, !on_last_row);
  } else {
    con_.print_text(para_text, false);
    save_cursor();
  }
  single_spaced = 0;
}

// A word longer than the width: the message goes to column 1 of the next row, the rest
// of the paragraph is dropped, and the layout state stays as it was.
void Lesson::report_word_too_long() {
  if (text_row < rt::kTextRows) {
    con_.print_text("", true);
    con_.print_text(kWordTooLong, false);
  } else {
    con_.beep();  // no row left for the message; the bell still sounds
  }
  con_.beep();
  if (settings_.wait_after_word_too_long) wait_for_key();
}

void Lesson::show_sentence(std::string_view sentence) {
  if (settings_.sentence_layout == SentenceLayout::WrappedAndFramed) {
    para_width = 36;
    para_left = 3;
    text_row = 7;
    para_text = std::string(sentence);
    print_paragraph();
    draw_sentence_frame();
  } else {
    line_text = std::string(sentence);
    text_row = 8;
    print_centred();
  }
}

void Lesson::save_cursor() {
  saved_row = con_.cursor_row();
  saved_col = con_.cursor_col();
}

void Lesson::restore_cursor() { con_.locate(saved_row, saved_col); }

}  // namespace shell
