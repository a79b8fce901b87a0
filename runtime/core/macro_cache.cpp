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
  auto drawing = std::find_if(graphics.drawings.begin(), graphics.drawings.end(),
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
  apply(*drawing, screen.bytes());
  screen.touch();
  pen = drawing->end;
}

// Draws the macro on a screen of colour 0 and on one of colour 3. A pixel the macro drew
// has the same colour on both; one it left alone is 0 on the first and 3 on the second.
// A macro that draws no line in colour 0 needs only the first: what it drew is not 0 there.
// Only the area the macro can reach is set and compared: the rest of the two screens is
// never written or read, so its pages are never touched.
MacroCache::Drawing MacroCache::record(const GraphicsMacro& macro, const Pen& start) {
  if (!scratch_) scratch_.reset(new std::uint8_t[2 * kScreenBytes]);
  std::uint8_t* const zeros = scratch_.get();
  std::uint8_t* const ones = scratch_.get() + kScreenBytes;
  const DrawnArea area = macro.area_drawn(start);
  const bool in_black = macro.draws_in(start, kBlack);
  const auto width = static_cast<std::size_t>(area.right_byte - area.left_byte + 1);
  for (int y = area.top; y <= area.bottom; ++y) {
    std::memset(zeros + row_offset(y) + area.left_byte, 0x00, width);
    if (in_black) std::memset(ones + row_offset(y) + area.left_byte, 0xFF, width);
  }
  Drawing drawing{start, start, {}, {}, {}};
  Screen on_zeros{ScreenBytes(zeros, kScreenBytes)};
  macro.draw(on_zeros, drawing.end);
  if (in_black) {
    Screen on_ones{ScreenBytes(ones, kScreenBytes)};
    Pen unused = start;
    macro.draw(on_ones, unused);
  }

  // The bits of the pixels drawn in byte i, both bits of each.
  const auto drawn = [&](std::size_t i) {
    if (in_black) return static_cast<std::uint8_t>(~(zeros[i] ^ ones[i]));
    const auto low_bits = static_cast<std::uint8_t>((zeros[i] | zeros[i] >> 1) & 0x55);
    return static_cast<std::uint8_t>(low_bits | low_bits << 1);
  };
  // The box of the bytes drawn, found row by row.
  DrawnArea box{area.bottom + 1, area.top - 1, area.right_byte + 1, area.left_byte - 1};
  for (int y = area.top; y <= area.bottom; ++y) {
    const auto row = static_cast<std::size_t>(row_offset(y));
    int first = area.left_byte, last = area.right_byte;
    while (first <= last && drawn(row + static_cast<std::size_t>(first)) == 0) ++first;
    if (first > last) continue;
    while (drawn(row + static_cast<std::size_t>(last)) == 0) --last;
    box = {std::min(box.top, y), y, std::min(box.left_byte, first), std::max(box.right_byte, last)};
  }
  drawing.box = box;
  if (box.top > box.bottom) return drawing;
  const auto box_width = static_cast<std::size_t>(box.right_byte - box.left_byte + 1);
  drawing.masks.resize(box_width * static_cast<std::size_t>(box.bottom - box.top + 1));
  drawing.bits.resize(drawing.masks.size());
  std::size_t kept = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    const auto first = static_cast<std::size_t>(row_offset(y) + box.left_byte);
    for (std::size_t i = first; i < first + box_width; ++i, ++kept) {
      drawing.masks[kept] = drawn(i);
      drawing.bits[kept] = static_cast<std::uint8_t>(zeros[i] & drawing.masks[kept]);
    }
  }
  return drawing;
}

void MacroCache::apply(const Drawing& drawing, ScreenBytes bytes) {
  const DrawnArea& box = drawing.box;
  if (box.top > box.bottom) return;
  const auto width = static_cast<std::size_t>(box.right_byte - box.left_byte + 1);
  const std::uint8_t* masks = drawing.masks.data();
  const std::uint8_t* bits = drawing.bits.data();
  for (int y = box.top; y <= box.bottom; ++y, masks += width, bits += width) {
    std::uint8_t* const row = bytes.data() + row_offset(y) + box.left_byte;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= width; i += sizeof(std::uint64_t)) {
      std::uint64_t word, mask, set;
      std::memcpy(&word, row + i, sizeof word);
      std::memcpy(&mask, masks + i, sizeof mask);
      std::memcpy(&set, bits + i, sizeof set);
      word = (word & ~mask) | set;
      std::memcpy(row + i, &word, sizeof word);
    }
    for (; i < width; ++i) row[i] = static_cast<std::uint8_t>((row[i] & ~masks[i]) | bits[i]);
  }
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
