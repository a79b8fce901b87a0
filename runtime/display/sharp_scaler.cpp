/*
 * Redraws the part of the target that a changed area of the frame touches. configure() prepares
 * the samples for both axes and the line buffers, and has to come before draw(), which draws
 * nothing while the destination is empty. draw() maps the source area to a span of columns and one
 * of rows, then calls draw_rows() once on the caller's thread or once for each part on the
 * workers. The parts read the same samples and frame but write separate rows and use separate line
 * buffers, so they need no lock.
 */
#include "runtime/display/sharp_scaler.h"

#include <algorithm>
#include <functional>

#include "runtime/display/blend_lines.h"

namespace rt {

SourceArea changed_area(std::span<const std::uint32_t> before,
                        std::span<const std::uint32_t> after) {
  // Begins and ends start reversed, so the first differing pixel sets all four and an area without
  // any stays empty.
  SourceArea area{kScreenWidth, 0, kScreenHeight, 0};
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::size_t row = static_cast<std::size_t>(y * kScreenWidth);
    for (int x = 0; x < kScreenWidth; ++x) {
      if (before[row + static_cast<std::size_t>(x)] == after[row + static_cast<std::size_t>(x)]) {
        continue;
      }
      area.x_begin = std::min(area.x_begin, x);
      area.x_end = std::max(area.x_end, x + 1);
      area.y_begin = std::min(area.y_begin, y);
      area.y_end = std::max(area.y_end, y + 1);
    }
  }
  return area;
}

// At least one part, because draw() uses the first pair of lines even when nothing is split.
SharpScaler::SharpScaler(ScalerWork work) : work_(work) { work_.parts = std::max(work_.parts, 1); }

void SharpScaler::configure(Rect dest, bool sharp) {
  dest_ = dest;
  const Size prescaled = prescaled_size(dest);
  columns_ = axis_samples(kScreenWidth, dest.w, prescaled.w / kScreenWidth, sharp);
  column_weights_ = lane_weights(columns_);
  rows_ = axis_samples(kScreenHeight, dest.h, prescaled.h / kScreenHeight, sharp);
  const auto width = static_cast<std::size_t>(std::max(dest.w, 0));
  // Lines are as wide as the whole destination, since draw_rows() indexes them by destination
  // column even when it fills only a few.
  lines_.assign(static_cast<std::size_t>(work_.parts),
                Lines{std::vector<std::uint32_t>(width), std::vector<std::uint32_t>(width)});
}

Rect SharpScaler::draw(std::span<const std::uint32_t> frame, SourceArea area, std::uint32_t* target,
                       int pitch) {
  if (area.empty() || dest_.w <= 0 || dest_.h <= 0) return {};
  const Span xs = dest_span(columns_, area.x_begin, area.x_end);
  const Span ys = dest_span(rows_, area.y_begin, area.y_end);
  if (xs.begin >= xs.end || ys.begin >= ys.end) return {};

  const long pixels = static_cast<long>(xs.end - xs.begin) * (ys.end - ys.begin);
  if (work_.parts == 1 || pixels < work_.split_from) {
    draw_rows(frame, xs, ys.begin, ys.end, target, pitch, lines_.front());
  } else {
    if (!workers_) workers_ = std::make_unique<RowWorkers>(work_.parts - 1);
    // Asked of the workers rather than taken from work_.parts, as fewer threads may have started.
    // The rows are then split among the parts that exist, and the index into lines_ stays in
    // range.
    const int parts = workers_->parts();
    const int count = ys.end - ys.begin;
    workers_->run([&](int part) {
      // Each part ends where the next begins, so no row is missed or drawn twice: 10 rows in 4
      // parts would start at 0, 2, 5 and 7.
      draw_rows(frame, xs, ys.begin + count * part / parts, ys.begin + count * (part + 1) / parts,
                target, pitch, lines_[static_cast<std::size_t>(part)]);
    });
  }
  return {dest_.x + xs.begin, dest_.y + ys.begin, xs.end - xs.begin, ys.end - ys.begin};
}

// The output rows [row_begin, row_end) of the columns xs, with lines of this thread's own.
void SharpScaler::draw_rows(std::span<const std::uint32_t> frame, Span xs, int row_begin,
                            int row_end, std::uint32_t* target, int pitch, Lines& lines) const {
  const auto first_column = static_cast<std::size_t>(xs.begin);
  const auto span_pixels = static_cast<std::size_t>(xs.end - xs.begin);
  auto blend_row = [&](int y, std::vector<std::uint32_t>& line) {
    blend_along_x(frame.data() + y * kScreenWidth, columns_.data() + first_column,
                  column_weights_.data() + first_column * 4, line.data() + first_column,
                  span_pixels, work_.vectors);
  };
  // These name the source rows held in the two lines; -1 means none. They start afresh in each
  // call because the frame may have changed since the last.
  int upper_row = -1;
  int lower_row = -1;
  for (int j = row_begin; j < row_end; ++j) {
    const AxisSample& row = rows_[static_cast<std::size_t>(j)];
    std::uint32_t* out = target + static_cast<std::ptrdiff_t>(dest_.y + j) * pitch + dest_.x;
    // Most rows of a large window repeat the one above: its source line is blended along x
    // once, and copied for each.
    if (row.first != upper_row) {
      // Moving down, the old lower row often becomes the new upper one: after a blend of sources 0
      // and 1, a row starting at source 1 swaps the buffers instead of blending again. The lower
      // line then holds the former upper row, so it is marked as unknown.
      if (row.first == lower_row) {
        std::swap(lines.upper, lines.lower);
        lower_row = -1;
      } else {
        blend_row(row.first, lines.upper);
      }
      upper_row = row.first;
    }
    // The second row has no share here, so it is not blended along x until a row needs it.
    if (row.weight == 0) {
      copy_line(out + xs.begin, lines.upper.data() + first_column, span_pixels);
      continue;
    }
    if (row.second != lower_row) {
      blend_row(row.second, lines.lower);
      lower_row = row.second;
    }
    blend_lines(out + xs.begin, lines.upper.data() + first_column,
                lines.lower.data() + first_column, static_cast<std::uint32_t>(row.weight),
                span_pixels, work_.vectors);
  }
  finish_lines();
}

}  // namespace rt
