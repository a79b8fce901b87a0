/*
 * Works out where the 320x200 screen lands in a window and which source pixels make up each
 * destination pixel. fit_aspect() is the base of both letterbox() and initial_window_size(). The
 * rectangle from letterbox() can go to prescaled_size(), whose multiple of the source is the
 * prescale that axis_samples() takes for each axis. dest_span() then reads those samples
 * backwards, from changed source pixels to the destination pixels they affect. Nothing is kept
 * between calls.
 */
#include "runtime/display/scaling.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/screen.h"

namespace rt {
namespace {

// The shown height of the 200 rows at 4:3: 200 * 1.2.
constexpr int kAspectShownHeight = 240;

// The largest w x h of the aspect aspect_w : aspect_h inside bounds, rounded to pixels.
Size fit_aspect(Size bounds, Size aspect) {
  if (bounds.w <= 0 || bounds.h <= 0) return {0, 0};
  // Compare bounds.w / bounds.h with aspect.w / aspect.h without dividing.
  const long long wide = static_cast<long long>(bounds.w) * aspect.h;
  const long long tall = static_cast<long long>(bounds.h) * aspect.w;
  // The bounds are at least as wide as the aspect, so the height is used in full. For 1000x600 at
  // 320:240, 240000 >= 192000 gives a width of 192120 / 240 = 800.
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
    // The tighter axis decides: 1000x600 over 320x240 gives min(3, 2) = 2, so 640x480 placed at
    // (180, 60). A multiple of 0 leaves the plain fit in place.
    const int multiple = std::min(drawable.w / shown.w, drawable.h / shown.h);
    if (multiple >= 1) size = {shown.w * multiple, shown.h * multiple};
  }
  return {(drawable.w - size.w) / 2, (drawable.h - size.h) / 2, size.w, size.h};
}

Size prescaled_size(Rect dest) {
  // Rounded up so that the texture is never smaller than dest: 800 / 320 becomes 3, a width of
  // 960. The max keeps an empty dest from giving a scale of 0.
  const int scale_x = ceil_div(std::max(dest.w, 1), kScreenWidth);
  const int scale_y = ceil_div(std::max(dest.h, 1), kScreenHeight);
  return {kScreenWidth * scale_x, kScreenHeight * scale_y};
}

std::vector<AxisSample> axis_samples(int source_length, int dest_length, int prescale, bool sharp) {
  std::vector<AxisSample> samples(static_cast<std::size_t>(std::max(dest_length, 0)));
  if (source_length <= 0) return samples;
  const double dest = dest_length;
  for (int i = 0; i < dest_length; ++i) {
    AxisSample& sample = samples[static_cast<std::size_t>(i)];
    if (!sharp || prescale < 1) {
      const int source = static_cast<int>((i + 0.5) * source_length / dest);
      sample.first = sample.second = std::clamp(source, 0, source_length - 1);
      continue;
    }
    // Where this pixel's centre falls on the prescaled texture, in texels from the centre
    // of the first; linear filtering blends the two texels around it.
    const int texels = source_length * prescale;
    // With 320 source pixels, prescale 3 and 800 destination pixels, i = 2 gives u = 2.5: texels 2
    // and 3, which belong to source pixels 0 and 1, so the weight is 128. For i = 1, u = 1.3 lies
    // between two texels of source pixel 0 and needs no blend.
    const double u = (i + 0.5) * texels / dest - 0.5;
    const double below = std::floor(u);
    const int left = std::clamp(static_cast<int>(below), 0, texels - 1);
    // When the destination is as long as the texture, the last pixel's right neighbour is one past
    // the end; the clamp brings it back.
    const int right = std::clamp(static_cast<int>(below) + 1, 0, texels - 1);
    sample.first = left / prescale;
    sample.second = right / prescale;
    sample.weight =
        sample.first == sample.second ? 0 : static_cast<int>(std::lround((u - below) * 256));
  }
  return samples;
}

Span dest_span(const std::vector<AxisSample>& samples, int source_begin, int source_end) {
  Span span{-1, -1};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const AxisSample& sample = samples[i];
    // A second pixel of weight 0 adds nothing to the result, so a change to it alone needs no
    // redraw.
    const bool touches =
        (sample.first >= source_begin && sample.first < source_end) ||
        (sample.weight > 0 && sample.second >= source_begin && sample.second < source_end);
    if (!touches) continue;
    if (span.begin < 0) span.begin = static_cast<int>(i);
    span.end = static_cast<int>(i) + 1;
  }
  if (span.begin < 0) return {0, 0};
  return span;
}

Size initial_window_size(Size usable_desktop, bool square_pixels, double share) {
  const Size shown = shown_screen_size(square_pixels);
  const Size room{static_cast<int>(usable_desktop.w * share),
                  static_cast<int>(usable_desktop.h * share)};
  const Size fitted = fit_aspect(room, shown);
  // On a 350x260 desktop the default share leaves a fit narrower than 320, so the window opens at
  // the shown 320x240, which still fits the desktop.
  if (fitted.w >= shown.w && fitted.h >= shown.h) return fitted;
  if (shown.w <= usable_desktop.w && shown.h <= usable_desktop.h) return shown;
  return fit_aspect(usable_desktop, shown);  // a desktop smaller than the screen itself
}

}  // namespace rt
