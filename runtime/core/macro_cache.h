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
  // What a drawing changes, over the smallest box of rows and bytes that holds every change:
  // in each byte of the box, the pixels under its mask become its bits. Row by row, so that
  // drawing it again goes a machine word at a time.
  struct Drawing {
    Pen start;
    Pen end;
    DrawnArea box;  // empty (top > bottom) when the drawing changes nothing
    std::vector<std::uint8_t> masks;
    std::vector<std::uint8_t> bits;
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
  static void apply(const Drawing& drawing, ScreenBytes bytes);

  ByText<KeptGraphics> graphics_;
  ByText<Tune> tunes_;
  std::size_t drawings_kept_ = 0;
  Tune passing_tune_;  // one not kept, once the cache is full
  // Two screens for recording, set only on the rows a recording compares.
  std::unique_ptr<std::uint8_t[]> scratch_;
};

}  // namespace rt
