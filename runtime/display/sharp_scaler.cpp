#include "runtime/display/sharp_scaler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace rt {
namespace {

// Blends two opaque 0xAARRGGBB colours; weight 0 gives a, 256 gives b. Red and blue are
// blended together in one multiply, green in another.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  if (weight == 0 || a == b) return a;
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t red_blue =
      (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const std::uint32_t green =
      (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return kOpaque | red_blue | green;
}

// A long row copied into the window's pixels with stores that bypass the cache: the
// pixels are for the display to read, not for this program, and a whole 4K frame is
// drawn about twice as fast so. Short rows (a cursor's blink) are plain copies.
#if defined(__SSE2__)
constexpr std::size_t kStreamedRowPixels = 512;
#endif

void copy_row(std::uint32_t* out, const std::uint32_t* in, std::size_t pixels) {
#if defined(__SSE2__)
  if (pixels >= kStreamedRowPixels) {
    std::size_t i = 0;
    for (; i < pixels && (reinterpret_cast<std::uintptr_t>(out + i) & 15u) != 0; ++i) {
      out[i] = in[i];
    }
    for (; i + 4 <= pixels; i += 4) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
    }
    for (; i < pixels; ++i) out[i] = in[i];
    return;
  }
#endif
  std::memcpy(out, in, pixels * sizeof(std::uint32_t));
}

// The streamed stores are seen by every reader of the pixels from here on.
void finish_rows() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace

SourceArea changed_area(std::span<const std::uint32_t> before,
                        std::span<const std::uint32_t> after) {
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
  int upper_row = -1;
  int lower_row = -1;
  const auto span_pixels = static_cast<std::size_t>(xs.end - xs.begin);
  for (int j = ys.begin; j < ys.end; ++j) {
    const AxisSample& row = rows_[static_cast<std::size_t>(j)];
    std::uint32_t* out = target + static_cast<std::ptrdiff_t>(dest_.y + j) * pitch + dest_.x;
    // Most rows of a large window repeat the one above: its source line is blended along x
    // once, and copied for each.
    if (row.first != upper_row) {
      if (row.first == lower_row) {
        std::swap(upper_, lower_);
        lower_row = -1;
      } else {
        blend_row(row.first, upper_);
      }
      upper_row = row.first;
    }
    if (row.weight == 0) {
      copy_row(out + xs.begin, upper_.data() + xs.begin, span_pixels);
      continue;
    }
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
  finish_rows();
  return {dest_.x + xs.begin, dest_.y + ys.begin, xs.end - xs.begin, ys.end - ys.begin};
}

}  // namespace rt
