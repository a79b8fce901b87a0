#include "runtime/core/macro_cache.h"

#include <algorithm>
#include <cstring>

namespace rt {
namespace {

// Enough for every macro of a program many times over; beyond it macros are still read
// and drawn, only not kept, so that no caller can make the cache grow without end.
constexpr std::size_t kMaxKeptMacros = 64;
constexpr std::size_t kMaxKeptDrawings = 64;
constexpr std::size_t kLongestKeptMacro = 4096;

// Bytes from the start, the middle and the end of a text: enough to tell macros apart.
constexpr std::size_t kHashedPieceBytes = 8;

}  // namespace

std::size_t MacroCache::TextHash::operator()(std::string_view text) const {
  if (text.size() <= 3 * kHashedPieceBytes) return std::hash<std::string_view>{}(text);
  char pieces[3 * kHashedPieceBytes + sizeof(std::size_t)];
  std::memcpy(pieces, text.data(), kHashedPieceBytes);
  std::memcpy(pieces + kHashedPieceBytes, text.data() + text.size() / 2, kHashedPieceBytes);
  std::memcpy(pieces + 2 * kHashedPieceBytes, text.data() + text.size() - kHashedPieceBytes,
              kHashedPieceBytes);
  const std::size_t size = text.size();
  std::memcpy(pieces + 3 * kHashedPieceBytes, &size, sizeof size);
  return std::hash<std::string_view>{}(std::string_view(pieces, sizeof pieces));
}

void MacroCache::draw(Screen& screen, Pen& pen, std::string_view macro) {
  auto kept = graphics_.find(macro);
  if (kept == graphics_.end()) {
    if (graphics_.size() >= kMaxKeptMacros || macro.size() > kLongestKeptMacro) {
      run_graphics_macro(screen, pen, macro);
      return;
    }
    GraphicsMacro read(macro);
    const bool afresh = read.starts_afresh();
    kept = graphics_.emplace(std::string(macro), KeptGraphics{std::move(read), afresh, {}}).first;
  }
  KeptGraphics& graphics = kept->second;
  auto drawing =
      std::find_if(graphics.drawings.begin(), graphics.drawings.end(),
                   [&](const Drawing& d) { return graphics.afresh || d.start == pen; });
  if (drawing == graphics.drawings.end()) {
    if (drawings_kept_ >= kMaxKeptDrawings) {
      graphics.macro.draw(screen, pen);
      return;
    }
    graphics.drawings.push_back(record(graphics.macro, pen));
    ++drawings_kept_;
    drawing = graphics.drawings.end() - 1;
  }
  const auto bytes = screen.bytes();
  for (const ByteChange& change : drawing->changes) {
    std::uint8_t& byte = bytes[change.offset];
    byte = static_cast<std::uint8_t>((byte & ~change.mask) | change.bits);
  }
  screen.touch();
  pen = drawing->end;
}

// Draws the macro on a screen of colour 0 and on one of colour 3. A pixel the macro drew
// has the same colour on both; one it left alone is 0 on the first and 3 on the second.
// Only the area the macro can reach is set and compared: the rest of the two screens is
// never written or read, so its pages are never touched.
MacroCache::Drawing MacroCache::record(const GraphicsMacro& macro, const Pen& start) {
  if (!scratch_) scratch_.reset(new std::uint8_t[2 * kScreenBytes]);
  std::uint8_t* const zeros = scratch_.get();
  std::uint8_t* const ones = scratch_.get() + kScreenBytes;
  const DrawnArea area = macro.area_drawn(start);
  const auto width = static_cast<std::size_t>(area.right_byte - area.left_byte + 1);
  for (int y = area.top; y <= area.bottom; ++y) {
    std::memset(zeros + row_offset(y) + area.left_byte, 0x00, width);
    std::memset(ones + row_offset(y) + area.left_byte, 0xFF, width);
  }
  Screen on_zeros{ScreenBytes(zeros, kScreenBytes)};
  Screen on_ones{ScreenBytes(ones, kScreenBytes)};
  Drawing drawing{start, start, {}};
  macro.draw(on_zeros, drawing.end);
  Pen unused = start;
  macro.draw(on_ones, unused);

  // Counted first, so that the kept changes take just the memory they need.
  const auto each_drawn = [&](auto use) {
    for (int y = area.top; y <= area.bottom; ++y) {
      const auto first = static_cast<std::size_t>(row_offset(y) + area.left_byte);
      for (std::size_t i = first; i < first + width; ++i) {
        const auto drawn = static_cast<std::uint8_t>(~(zeros[i] ^ ones[i]));
        if (drawn != 0) use(i, drawn);
      }
    }
  };
  std::size_t count = 0;
  each_drawn([&count](std::size_t, std::uint8_t) { ++count; });
  drawing.changes.reserve(count);
  each_drawn([&](std::size_t i, std::uint8_t drawn) {
    drawing.changes.push_back(ByteChange{static_cast<std::uint16_t>(i), drawn,
                                         static_cast<std::uint8_t>(zeros[i] & drawn)});
  });
  return drawing;
}

const Tune& MacroCache::tune(std::string_view macro) {
  if (const auto kept = tunes_.find(macro); kept != tunes_.end()) return kept->second;
  if (tunes_.size() >= kMaxKeptMacros || macro.size() > kLongestKeptMacro) {
    passing_tune_ = parse_music_macro(macro);
    return passing_tune_;
  }
  return tunes_.emplace(std::string(macro), parse_music_macro(macro)).first->second;
}

}  // namespace rt
