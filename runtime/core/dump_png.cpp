#include <png.h>

#include <array>
#include <cstring>
#include <fstream>
#include <vector>

#include "runtime/core/dump.h"

namespace rt {
namespace {

constexpr std::array<std::uint8_t, 7> kPictureHeader = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};

std::uint8_t red(std::uint32_t rgb) { return static_cast<std::uint8_t>(rgb >> 16); }
std::uint8_t green(std::uint32_t rgb) { return static_cast<std::uint8_t>(rgb >> 8); }
std::uint8_t blue(std::uint32_t rgb) { return static_cast<std::uint8_t>(rgb); }

}  // namespace

bool write_png(const Screen& screen, const std::filesystem::path& file) {
  png_image image;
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
    for (int x = 0; x < kScreenWidth; ++x) {
      indices[static_cast<std::size_t>(y * kScreenWidth + x)] =
          static_cast<std::uint8_t>(screen.pixel(x, y));
    }
  }
  const int ok = png_image_write_to_file(&image, file.c_str(), 0, indices.data(), kScreenWidth,
                                         colormap.data());
  png_image_free(&image);
  return ok != 0;
}

bool read_png(const std::filesystem::path& file, Screen& screen) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  if (image.width != kScreenWidth || image.height != kScreenHeight) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // Decode fully before touching the screen, so a bad file leaves it as it was.
  std::vector<int> colours(static_cast<std::size_t>(kScreenWidth * kScreenHeight));
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::uint32_t value =
        (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    int colour = -1;
    for (std::size_t c = 0; c < kPaletteRgb.size(); ++c) {
      if (kPaletteRgb[c] == value) colour = static_cast<int>(c);
    }
    if (colour < 0) return false;
    colours[i] = colour;
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      screen.set_pixel(x, y, colours[static_cast<std::size_t>(y * kScreenWidth + x)]);
    }
  }
  return true;
}

bool write_pic(const Screen& screen, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(kPictureHeader.data()), kPictureHeader.size());
  const auto bytes = screen.bytes();
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace rt
