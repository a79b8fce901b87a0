#include "runtime/display/blend_lines.h"

#include <cstring>

#include "runtime/display/window_frame.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace rt {
namespace {

#if defined(__SSE2__)
// A long row goes to the window's pixels with stores that bypass the cache: the pixels
// are for the display to read, not for this program, and a whole 4K frame is drawn about
// twice as fast so. Short rows (a cursor's blink) are plain stores.
constexpr std::size_t kStreamedRowPixels = 512;

bool misaligned(const std::uint32_t* at) {
  return (reinterpret_cast<std::uintptr_t>(at) & 15u) != 0;
}

// Four pixels of blend(): each byte c of a and b becomes (c_a * (256 - w) + c_b * w) >> 8,
// which never passes 16 bits, with w the weight of its pixel in weights_low (the first two
// pixels) and weights_high (the last two).
__m128i blend4(__m128i a, __m128i b, __m128i weights_low, __m128i weights_high) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i whole = _mm_set1_epi16(256);
  const __m128i low = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(whole, weights_low)),
                    _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), weights_low)),
      8);
  const __m128i high = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(whole, weights_high)),
                    _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), weights_high)),
      8);
  return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(kOpaque)));
}

__m128i load4(const std::uint32_t* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

__m128i load8(const std::uint16_t* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
#endif

}  // namespace

std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  if (weight == 0 || a == b) return a;
  // Red and blue are blended together in one multiply, green in another.
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t red_blue =
      (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const std::uint32_t green =
      (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return kOpaque | red_blue | green;
}

std::vector<std::uint16_t> lane_weights(const std::vector<AxisSample>& columns) {
  std::vector<std::uint16_t> weights;
  weights.reserve(columns.size() * 4);
  for (const AxisSample& column : columns) {
    weights.insert(weights.end(), 4, static_cast<std::uint16_t>(column.weight));
  }
  return weights;
}

void blend_along_x(const std::uint32_t* source, const AxisSample* columns,
                   const std::uint16_t* weights, std::uint32_t* line, std::size_t pixels,
                   bool vectors) {
  std::size_t i = 0;
#if defined(__SSE2__)
  if (vectors) {
    for (; i + 4 <= pixels; i += 4) {
      const AxisSample* at = columns + i;
      const auto pixel = [source](int x) { return static_cast<int>(source[x]); };
      const __m128i a = _mm_setr_epi32(pixel(at[0].first), pixel(at[1].first), pixel(at[2].first),
                                       pixel(at[3].first));
      const __m128i low = load8(weights + i * 4);
      const __m128i high = load8(weights + i * 4 + 8);
      auto* to = reinterpret_cast<__m128i*>(line + i);
      // Nearest columns (all of them at a whole multiple) are only read.
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(low, high), _mm_setzero_si128())) ==
          0xFFFF) {
        _mm_storeu_si128(to, a);
        continue;
      }
      const __m128i b = _mm_setr_epi32(pixel(at[0].second), pixel(at[1].second),
                                       pixel(at[2].second), pixel(at[3].second));
      _mm_storeu_si128(to, blend4(a, b, low, high));
    }
  }
#else
  (void)weights;
  (void)vectors;
#endif
  for (; i < pixels; ++i) {
    const AxisSample& column = columns[i];
    line[i] = blend(source[column.first], source[column.second],
                    static_cast<std::uint32_t>(column.weight));
  }
}

void blend_lines(std::uint32_t* out, const std::uint32_t* upper, const std::uint32_t* lower,
                 std::uint32_t weight, std::size_t pixels, bool vectors) {
  std::size_t i = 0;
#if defined(__SSE2__)
  if (vectors) {
    const bool streamed = pixels >= kStreamedRowPixels;
    if (streamed) {
      for (; i < pixels && misaligned(out + i); ++i) out[i] = blend(upper[i], lower[i], weight);
    }
    const __m128i w = _mm_set1_epi16(static_cast<short>(weight));
    for (; i + 4 <= pixels; i += 4) {
      const __m128i mixed = blend4(load4(upper + i), load4(lower + i), w, w);
      auto* to = reinterpret_cast<__m128i*>(out + i);
      if (streamed) {
        _mm_stream_si128(to, mixed);
      } else {
        _mm_storeu_si128(to, mixed);
      }
    }
  }
#else
  (void)vectors;
#endif
  for (; i < pixels; ++i) out[i] = blend(upper[i], lower[i], weight);
}

void copy_line(std::uint32_t* out, const std::uint32_t* in, std::size_t pixels) {
#if defined(__SSE2__)
  if (pixels >= kStreamedRowPixels) {
    std::size_t i = 0;
    for (; i < pixels && misaligned(out + i); ++i) out[i] = in[i];
    for (; i + 4 <= pixels; i += 4) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), load4(in + i));
    }
    for (; i < pixels; ++i) out[i] = in[i];
    return;
  }
#endif
  std::memcpy(out, in, pixels * sizeof(std::uint32_t));
}

void finish_lines() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace rt
