/*
 * Converts between screen memory, which packs four 2-bit pixels into a byte, and files. The PNG
 * writer spreads each row into one palette index a pixel and hands libpng the palette as colour
 * map; the reader matches RGB values against the same palette and packs the indices back. The
 * picture and text forms are written as they stand, and all three writers go through
 * write_file_whole, so their callbacks only report whether every byte was taken.
 */
#include <png.h>

#include <array>
#include <cstring>
#include <fstream>
#include <vector>

#include "runtime/core/dump.h"
#include "runtime/core/dump_file.h"

namespace rt {
namespace {

constexpr std::array<std::uint8_t, 7> kPictureHeader = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};

std::uint8_t red(std::uint32_t rgb) { return static_cast<std::uint8_t>(rgb >> 16); }
std::uint8_t green(std::uint32_t rgb) { return static_cast<std::uint8_t>(rgb >> 8); }
std::uint8_t blue(std::uint32_t rgb) { return static_cast<std::uint8_t>(rgb); }

// A screen row's 80 bytes to 320 palette indices, and back.
void unpack_row(RowBytes row, std::uint8_t* indices) {
  // The leftmost pixel sits in the top two bits: 0x1B unpacks to 0, 1, 2, 3.
  for (const std::uint8_t byte : row) {
    for (int shift = 6; shift >= 0; shift -= 2) {
      *indices++ = static_cast<std::uint8_t>((byte >> shift) & 3);
    }
  }
}

void pack_row(const std::uint8_t* indices, std::uint8_t* row) {
  for (int i = 0; i < kBytesPerRow; ++i, indices += kPixelsPerByte) {
    // Each index must be 0 to 3, as a larger one would spill into its neighbour's bits.
    row[i] =
        static_cast<std::uint8_t>(indices[0] << 6 | indices[1] << 4 | indices[2] << 2 | indices[3]);
  }
}

}  // namespace

bool write_png(const Screen& screen, const std::filesystem::path& file, std::string* why_not) {
  png_image image;
  // libpng expects every field it is not told about to be zero, its own state pointer among them.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(kPaletteRgb.size());

  std::vector<std::uint8_t> colormap;
  for (std::uint32_t rgb : kPaletteRgb)
    colormap.insert(colormap.end(), {red(rgb), green(rgb), blue(rgb)});
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(kScreenWidth * kScreenHeight));
  for (int y = 0; y < kScreenHeight; ++y) {
    unpack_row(screen.row(y), indices.data() + y * kScreenWidth);
  }
  const bool written = write_file_whole(
      file,
      [&](std::FILE* out) {
        // One byte a pixel, so the row stride equals the width; the 0 before the pixels asks for
        // no conversion to 8 bits.
        return png_image_write_to_stdio(&image, out, 0, indices.data(), kScreenWidth,
                                        colormap.data()) != 0;
      },
      why_not);
  png_image_free(&image);
  return written;
}

bool read_png(const std::filesystem::path& file, Screen& screen) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  // Checked before the pixel buffer is sized, so a huge picture costs no memory; from here on a
  // refusal has to free what libpng opened.
  if (image.width != kScreenWidth || image.height != kScreenHeight) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  // The size follows from the format set just above: 320 * 200 pixels of 3 bytes make 192000.
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // On success this also releases libpng's reading state, so the later returns have nothing to
  // free.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // Decode fully before touching the screen, so a bad file leaves it as it was.
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(kScreenWidth * kScreenHeight));
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::uint32_t value =
        (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    // Only an exact match counts: a colour one step off a palette entry leaves -1 and the whole
    // file is refused.
    int colour = -1;
    for (std::size_t c = 0; c < kPaletteRgb.size(); ++c) {
      if (kPaletteRgb[c] == value) colour = static_cast<int>(c);
    }
    if (colour < 0) return false;
    colours[i] = static_cast<std::uint8_t>(colour);
  }
  // Only the rows: the unused bytes after each half of the memory stay as they were.
  for (int y = 0; y < kScreenHeight; ++y) {
    pack_row(colours.data() + y * kScreenWidth, screen.bytes().data() + row_offset(y));
  }
  // The rows went straight into the memory through bytes(), so the screen is touched once, after
  // the last of them.
  screen.touch();
  return true;
}

bool write_pic(const Screen& screen, const std::filesystem::path& file, std::string* why_not) {
  const auto bytes = screen.bytes();
  return write_file_whole(
      file,
      [&](std::FILE* out) {
        // Header first, then the whole screen memory, including the unused bytes after each half;
        // a short count from either makes the dump fail.
        return std::fwrite(kPictureHeader.data(), 1, kPictureHeader.size(), out) ==
                   kPictureHeader.size() &&
               std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
      },
      why_not);
}

bool write_txt(const Screen& screen, const std::filesystem::path& file, std::string* why_not) {
  const std::string text = screen_text_joined(screen);
  return write_file_whole(
      file,
      [&](std::FILE* out) { return std::fwrite(text.data(), 1, text.size(), out) == text.size(); },
      why_not);
}

}  // namespace rt
