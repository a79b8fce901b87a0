// Text on the 40 x 25 grid: a centred line, a paragraph wrapped at break characters,
// the sentence being drilled, and the recorded cursor position.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/text_grid.h"
#include "shell/layout.h"
#include "shell/paragraph_lines.h"

namespace shell {

namespace {

constexpr std::string_view kWordTooLong = "\aWORD TOO LONG";

}  // namespace

CentredLine Layout::print_centred(int row, std::string_view text, LineEnd end) {
  const int length = static_cast<int>(text.size());
  const int col = layout_.centring_base - length / 2;
  con_.locate(row, col);
  con_.print_text(text, false);
  if (layout_.centred_records_cursor) save_cursor();
  if (end == LineEnd::Ended) con_.print_text("", true);
  return {row, col, length};
}

ParagraphEnd Layout::print_paragraph(const Paragraph& paragraph) {
  std::string_view rest = paragraph.text;
  int row = paragraph.row;
  for (;;) {
    // Nothing is ever printed below the last row: that would scroll the header away.
    if (row > rt::kTextRows) return {row};
    con_.locate(row, paragraph.left);
    const bool on_last_row = row == rt::kTextRows;
    const std::optional<WrappedLine> wrapped =
        first_wrapped_line(rest, paragraph.width, layout_.break_characters);
    if (!wrapped) {
      report_word_too_long(row);
      return {row};
    }
    const int next_row = row + (paragraph.spacing == Spacing::Single ? 1 : 2);
    // The last line, or the last one shown when the rest would fall below the screen.
    if (wrapped->last || next_row > rt::kTextRows) {
      print_final_piece(wrapped->line, on_last_row);
      return {row};
    }
    con_.print_text(wrapped->line, !on_last_row);
    rest = wrapped->rest;
    row = next_row;
  }
}

// The last piece: in tense without a line end and the cursor recorded, in joiner with a
// line end (none on the last row, where it would scroll).
void Layout::print_final_piece(std::string_view piece, bool on_last_row) {
  if (layout_.paragraph_ends_with_line_end) {
    con_.print_text(piece, !on_last_row);
  } else {
    con_.print_text(piece, false);
    save_cursor();
  }
}

// A word longer than the width: the message goes to column 1 of the next row and the
// rest of the paragraph is dropped.
void Layout::report_word_too_long(int row) {
  if (row < rt::kTextRows) {
    con_.print_text("", true);
    con_.print_text(kWordTooLong, false);
  } else {
    con_.beep();  // no row left for the message; the bell still sounds
  }
  con_.beep();
  if (layout_.wait_after_word_too_long) con_.wait_for_key();
}

ShownSentence Layout::show_sentence(std::string_view sentence) {
  con_.read_aloud().sentence(sentence);
  if (layout_.sentence_layout == SentenceLayout::WrappedAndFramed) {
    constexpr int kLeft = 3;
    const ParagraphEnd end = print_paragraph(
        {.text = sentence, .row = 7, .left = kLeft, .width = kWrappedSentenceWidth});
    draw_sentence_frame(end.row);
    return {end.row, {end.row, kLeft, static_cast<int>(sentence.size())}};
  }
  const CentredLine line = print_centred(8, sentence);
  return {line.row, line};
}

void Layout::print_at(int row, int col, std::string_view text, LineEnd end) {
  con_.locate(row, col);
  con_.print_text(text, end == LineEnd::Ended);
}

void Layout::save_cursor() { saved_cursor_ = {con_.cursor_row(), con_.cursor_col()}; }

void Layout::restore_cursor() { con_.locate(saved_cursor_.row, saved_cursor_.col); }

}  // namespace shell
