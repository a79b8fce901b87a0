// Pictures of the screen: PNG in the window's colours, the picture-file form, and the
// text read back from the pixels.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "runtime/core/screen.h"
#include "runtime/core/text_grid.h"

namespace rt {

// Each writes its file whole or not at all (see write_file_whole); false when it was
// not written, with the reason in why_not when it is given.
bool write_png(const Screen& screen, const std::filesystem::path& file,
               std::string* why_not = nullptr);
bool write_pic(const Screen& screen, const std::filesystem::path& file,
               std::string* why_not = nullptr);  // FD 00 B8 00 00 00 40 + bytes
bool write_txt(const Screen& screen, const std::filesystem::path& file,
               std::string* why_not = nullptr);  // screen_text_joined
// A cell whose colour-3 pixels are exactly one glyph gives that character (its one-byte
// code), an empty cell a blank, any other cell '#'.
std::array<std::string, kTextRows> screen_text(const Screen& screen);
// 25 lines in UTF-8, each ended by '\n': the form of the .txt dump.
std::string screen_text_joined(const Screen& screen);

}  // namespace rt

namespace rt {

// Reads a 320x200 PNG in the window's colours back into screen memory; false if the file
// is not one (wrong size, or a colour that is not one of the four).
bool read_png(const std::filesystem::path& file, Screen& screen);

}  // namespace rt
