/*
 * Works out picture and window sizes in whole pixels, by arithmetic alone. The letterbox and the
 * first window size both fit the shown size into the room they are given. The prescaled size
 * instead follows from a destination rectangle and the texture limit.
 */
#include "runtime/scaling.h"

#include <algorithm>

#include "runtime/screen.h"

namespace rt {
namespace {

// The shown height of the 200 rows at 4:3: 200 * 1.2.
constexpr int kAspectShownHeight = 240;

// The largest w x h of the aspect aspect_w : aspect_h inside bounds, rounded to pixels.
Size fit_aspect(Size bounds, Size aspect) {
  if (bounds.w <= 0 || bounds.h <= 0) return {0, 0};
  // Compare bounds.w / bounds.h with aspect.w / aspect.h without dividing.
  const long long wide = static_cast<long long>(bounds.w) * aspect.h;
  // For 1920x1080 and 320x240, wide is 460800 and tall 345600: the height limits, and the width is
  // (345600 + 120) / 240 = 1440. The products are long long because two ints multiplied could
  // overflow.
  const long long tall = static_cast<long long>(bounds.h) * aspect.w;
  if (wide >= tall) {
    const long long w = (static_cast<long long>(bounds.h) * aspect.w + aspect.h / 2) / aspect.h;
    return {static_cast<int>(std::min<long long>(w, bounds.w)), bounds.h};
  }
  const long long h = (static_cast<long long>(bounds.w) * aspect.h + aspect.w / 2) / aspect.w;
  return {bounds.w, static_cast<int>(std::min<long long>(h, bounds.h))};
}

int ceil_div(int a, int b) { return (a + b - 1) / b; }

}  // namespace

Size shown_screen_size(bool square_pixels) {
  return {kScreenWidth, square_pixels ? kScreenHeight : kAspectShownHeight};
}

Rect letterbox(Size drawable, bool square_pixels, bool integer_scale) {
  const Size shown = shown_screen_size(square_pixels);
  Size size = fit_aspect(drawable, shown);
  if (integer_scale) {
    // The smaller multiple fits both ways. When it is 0 the drawable is smaller than the shown
    // size, and the fitted size stays.
    const int multiple = std::min(drawable.w / shown.w, drawable.h / shown.h);
    if (multiple >= 1) size = {shown.w * multiple, shown.h * multiple};
  }
  return {(drawable.w - size.w) / 2, (drawable.h - size.h) / 2, size.w, size.h};
}

Size prescaled_size(Rect dest, Size max_texture) {
  const int max_x = std::max(1, max_texture.w / kScreenWidth);
  const int max_y = std::max(1, max_texture.h / kScreenHeight);
  // Rounded up, so the texture is no smaller than dest unless max_texture forces it: 1440 over 320
  // columns gives 5, not 4.
  const int scale_x = std::clamp(ceil_div(std::max(dest.w, 1), kScreenWidth), 1, max_x);
  const int scale_y = std::clamp(ceil_div(std::max(dest.h, 1), kScreenHeight), 1, max_y);
  return {kScreenWidth * scale_x, kScreenHeight * scale_y};
}

Size initial_window_size(Size usable_desktop, bool square_pixels, double share) {
  const Size shown = shown_screen_size(square_pixels);
  const Size room{static_cast<int>(usable_desktop.w * share),
                  static_cast<int>(usable_desktop.h * share)};
  const Size fitted = fit_aspect(room, shown);
  if (fitted.w < shown.w || fitted.h < shown.h) return shown;
  return fitted;
}

}  // namespace rt
