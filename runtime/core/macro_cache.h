// The graphics and music macros a program draws and plays, each read once and kept. A
// graphics macro's drawing depends only on its text and the starting pen, so what it
// drew from a pen is kept as the screen bytes it changes and written again next time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
    std::vector<Drawing> drawings;
  };

  Drawing record(const GraphicsMacro& macro, const Pen& start);

  std::map<std::string, KeptGraphics, std::less<>> graphics_;
  std::map<std::string, Tune, std::less<>> tunes_;
  std::size_t drawings_kept_ = 0;
  Tune passing_tune_;                        // one not kept, once the cache is full
  std::unique_ptr<std::uint8_t[]> scratch_;  // two screens' worth, for recording
};

}  // namespace rt
