#include "runtime/display/window_puts.h"

#include <algorithm>

namespace rt {
namespace {

bool is_wide(const Rect& rect, int window_width) { return rect.w * 2 >= window_width; }

bool is_whole_rows(const Rect& rect, int window_width) {
  return rect.x == 0 && rect.w == window_width;
}

int bottom(const Rect& rect) { return rect.y + rect.h; }

}  // namespace

std::size_t window_puts(std::span<Rect> rects, std::size_t count, int window_width) {
  const auto used = rects.first(std::min(count, rects.size()));
  for (Rect& rect : used) {
    if (is_wide(rect, window_width)) rect = {0, rect.y, window_width, rect.h};
  }
  // Whole rows first, top to bottom, so that rows that touch are neighbours. (The page's
  // compiler has no std::ranges algorithms.)
  std::sort(used.begin(), used.end(), [window_width](const Rect& a, const Rect& b) {
    const bool a_rows = is_whole_rows(a, window_width);
    const bool b_rows = is_whole_rows(b, window_width);
    return a_rows != b_rows ? a_rows : a.y < b.y;
  });
  std::size_t kept = 0;
  std::size_t rows_kept = 0;  // used[0, rows_kept) are the whole rows kept
  for (const Rect& rect : used) {
    if (is_whole_rows(rect, window_width)) {
      if (kept > 0 && rect.y <= bottom(used[kept - 1])) {
        used[kept - 1].h = std::max(bottom(used[kept - 1]), bottom(rect)) - used[kept - 1].y;
      } else {
        used[kept++] = rect;
        rows_kept = kept;
      }
      continue;
    }
    const auto rows = used.first(rows_kept);
    if (std::none_of(rows.begin(), rows.end(), [&rect](const Rect& put) {
          return rect.y >= put.y && bottom(rect) <= bottom(put);
        }))
      used[kept++] = rect;
  }
  return kept;
}

}  // namespace rt
