/*
 * Stretches the console picture into a rectangle of the window and finds which part of it needs
 * redrawing. configure must run first: it turns the destination rectangle into per-column and
 * per-row samples, each naming two source pixels and a weight, and sizes the two line buffers.
 * draw then maps a changed source area through those samples, blends along x into the line buffers
 * and along y between them, and reports the target rectangle it wrote.
 */
#include "runtime/window/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace rt {
namespace {

// Blends two opaque 0xAARRGGBB colours; weight 0 gives a, 256 gives b. Red and blue are
// blended together in one multiply, green in another.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  if (weight == 0 || a == b) return a;
  const std::uint32_t keep = 256 - weight;
  // The two weights add up to 256, so blue's product stays below bit 16 and red's within 32 bits:
  // neither spills into the other. At weight 64, blue going from 0 to 255 gives 255 * 64 >> 8 =
  // 63.
  const std::uint32_t red_blue =
      (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const std::uint32_t green =
      (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return kOpaque | red_blue | green;
}

}  // namespace

SourceArea changed_area(std::span<const std::uint32_t> before,
                        std::span<const std::uint32_t> after) {
  // Starts inside out, so the first differing pixel sets all four bounds and identical frames
  // leave the area empty. The ends are exclusive: a lone change at x 5, y 7 gives 5 to 6 and 7 to
  // 8.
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

void SharpScaler::configure(Rect dest, bool sharp) {
  dest_ = dest;
  const Size prescaled = prescaled_size(dest);
  columns_ = axis_samples(kScreenWidth, dest.w, prescaled.w / kScreenWidth, sharp);
  rows_ = axis_samples(kScreenHeight, dest.h, prescaled.h / kScreenHeight, sharp);
  upper_.assign(static_cast<std::size_t>(std::max(dest.w, 0)), 0);
  lower_.assign(upper_.size(), 0);
}

Rect SharpScaler::draw(std::span<const std::uint32_t> frame, SourceArea area, std::uint32_t* target,
                       int pitch) {
  if (area.empty() || dest_.w <= 0 || dest_.h <= 0) return {};
  const Span xs = dest_span(columns_, area.x_begin, area.x_end);
  const Span ys = dest_span(rows_, area.y_begin, area.y_end);
  if (xs.begin >= xs.end || ys.begin >= ys.end) return {};

  // Blends source row y along x into line, for the columns being drawn.
  auto blend_row = [&](int y, std::vector<std::uint32_t>& line) {
    const std::uint32_t* source = frame.data() + y * kScreenWidth;
    for (int i = xs.begin; i < xs.end; ++i) {
      const AxisSample& column = columns_[static_cast<std::size_t>(i)];
      line[static_cast<std::size_t>(i)] = blend(source[column.first], source[column.second],
                                                static_cast<std::uint32_t>(column.weight));
    }
  };
  // These name the source row each line buffer holds, -1 for none. They start afresh in each call
  // because the buffers keep pixels of an earlier frame, and perhaps of other columns.
  int upper_row = -1;
  int lower_row = -1;
  const auto span_bytes = static_cast<std::size_t>(xs.end - xs.begin) * sizeof(std::uint32_t);
  const std::uint32_t* previous_out = nullptr;  // the last row drawn, when it was unblended
  int previous_first = -1;
  for (int j = ys.begin; j < ys.end; ++j) {
    const AxisSample& row = rows_[static_cast<std::size_t>(j)];
    // The pitch counts pixels, not bytes, since it is added to a 32-bit pointer.
    std::uint32_t* out = target + static_cast<std::ptrdiff_t>(dest_.y + j) * pitch + dest_.x;
    // Most rows of a large window repeat the one above: copied whole, not blended again.
    if (row.weight == 0 && previous_out != nullptr && row.first == previous_first) {
      std::memcpy(out + xs.begin, previous_out + xs.begin, span_bytes);
      previous_out = out;
      continue;
    }
    if (row.first != upper_row) {
      if (row.first == lower_row) {
        // Going down, the old lower row often becomes the upper one: after rows 4 and 5, the pair
        // 5 and 6 reuses 5 and blends only 6. The other buffer then counts as unknown.
        std::swap(upper_, lower_);
        lower_row = -1;
      } else {
        blend_row(row.first, upper_);
      }
      upper_row = row.first;
    }
    if (row.weight == 0) {
      std::memcpy(out + xs.begin, upper_.data() + xs.begin, span_bytes);
      previous_out = out;
      previous_first = row.first;
      continue;
    }
    // A row mixed from two source rows must not serve as the one to copy from.
    previous_out = nullptr;
    if (row.second != lower_row) {
      blend_row(row.second, lower_);
      lower_row = row.second;
    }
    const auto weight = static_cast<std::uint32_t>(row.weight);
    for (int i = xs.begin; i < xs.end; ++i) {
      const auto at = static_cast<std::size_t>(i);
      out[i] = blend(upper_[at], lower_[at], weight);
    }
  }
  return {dest_.x + xs.begin, dest_.y + ys.begin, xs.end - xs.begin, ys.end - ys.begin};
}

}  // namespace rt
