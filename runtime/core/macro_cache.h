// The graphics and music macros a program draws and plays, each read once and kept. A
// graphics macro's drawing depends only on its text and the starting pen, so what it
// drew from a pen is kept as the screen bytes it changes and written again next time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/graphics_macro.h"
#include "runtime/core/music_macro.h"
#include "runtime/core/screen.h"

namespace rt {

class MacroCache {
 public:
  void draw(Screen& screen, Pen& pen, std::string_view macro);
  const Tune& tune(std::string_view macro);  // valid until the next call

 private:
  // One byte of screen memory as a drawing leaves it: the pixels under mask become bits.
  struct ByteChange {
    std::uint16_t offset;
    std::uint8_t mask;
    std::uint8_t bits;
  };
  struct Drawing {
    Pen start;
    Pen end;
    std::vector<ByteChange> changes;
  };
  struct KeptGraphics {
    GraphicsMacro macro;
    bool afresh;  // one drawing serves every pen: see GraphicsMacro::starts_afresh
    std::vector<Drawing> drawings;
  };

  // Looked up by the text itself, without a copy of it. A macro is drawn again and again
  // and may be long, so only its length and a few of its bytes are hashed: the cache keeps
  // few, and texts of one hash are still compared whole.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
  };
  template <typename Kept>
  using ByText = std::unordered_map<std::string, Kept, TextHash, std::equal_to<>>;

  Drawing record(const GraphicsMacro& macro, const Pen& start);

  ByText<KeptGraphics> graphics_;
  ByText<Tune> tunes_;
  std::size_t drawings_kept_ = 0;
  Tune passing_tune_;  // one not kept, once the cache is full
  // Two screens for recording, set only on the rows a recording compares.
  std::unique_ptr<std::uint8_t[]> scratch_;
};

}  // namespace rt
