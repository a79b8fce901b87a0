// Writes the suite's icon as PNG files of the desktop's icon theme:
//   make_icons OUTPUT_DIR
// gives OUTPUT_DIR/SIZExSIZE/apps/grammar-drills.png for each size of the theme, and
// OUTPUT_DIR/scalable/apps/grammar-drills.svg, the same pixels as squares that stay
// crisp at any whole multiple;
//   make_icons --page OUTPUT_DIR SIZE...
// gives OUTPUT_DIR/grammar-drills-SIZE.png for each size, for a web page and its manifest.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/suite_icon.h"

namespace {

constexpr const char* kIconName = "grammar-drills.png";
constexpr const char* kScalableIconName = "grammar-drills.svg";
// The drawing the scalable icon is made from: the detailed one, whose multiples are the
// larger PNGs.
constexpr int kScalableDrawingPx = 32;

// libpng reports failures by longjmp: nothing here may need a destructor after setjmp.
bool write_rows(png_structp png, png_infop info, std::FILE* file, const rt::IconImage& icon,
                std::vector<png_byte>& row) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  const auto size = static_cast<png_uint_32>(icon.size_px);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < icon.size_px; ++y) {
    for (int x = 0; x < icon.size_px; ++x) {
      const std::uint32_t argb = icon.argb[static_cast<std::size_t>(y * icon.size_px + x)];
      png_byte* out = &row[static_cast<std::size_t>(x) * 4];
      out[0] = static_cast<png_byte>(argb >> 16);
      out[1] = static_cast<png_byte>(argb >> 8);
      out[2] = static_cast<png_byte>(argb);
      out[3] = static_cast<png_byte>(argb >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

bool write_png(const rt::IconImage& icon, std::FILE* file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<std::size_t>(icon.size_px) * 4);
  const bool written = info != nullptr && write_rows(png, info, file, icon, row);
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  return written;
}

// One square of the icon's pixels for each run of equal pixels along a row; transparent
// pixels are left out. crispEdges keeps a renderer from blending the squares' edges.
bool write_svg(const rt::IconImage& icon, std::FILE* file) {
  const int size = icon.size_px;
  bool written = std::fprintf(file,
                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" "
                              "height=\"%d\" viewBox=\"0 0 %d %d\" "
                              "shape-rendering=\"crispEdges\">\n",
                              size, size, size, size) > 0;
  for (int y = 0; y < size; ++y) {
    const auto row = icon.argb.begin() + static_cast<std::ptrdiff_t>(y) * size;
    for (int x = 0; x < size;) {
      const std::uint32_t argb = row[x];
      int end = x + 1;
      while (end < size && row[end] == argb) ++end;
      if ((argb >> 24) != 0) {
        written =
            written && std::fprintf(file,
                                    "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" "
                                    "fill=\"#%06x\"/>\n",
                                    x, y, end - x, static_cast<unsigned>(argb & 0xFFFFFFu)) > 0;
      }
      x = end;
    }
  }
  return written && std::fprintf(file, "</svg>\n") > 0;
}

// A file written whole or not at all (through a temporary file beside it).
bool write_whole(const std::filesystem::path& path,
                 const std::function<bool(std::FILE*)>& write_content) {
  const std::filesystem::path partial = path.string() + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = write_content(file);
  written = std::fclose(file) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(partial, path, error);
  if (!written || error) std::filesystem::remove(partial, error);
  return written && !error;
}

// The icon drawn at size, into dir/name, as PNG or as SVG.
bool write_icon_to(int size, const std::filesystem::path& dir, const std::string& name,
                   bool (*write_format)(const rt::IconImage&, std::FILE*)) {
  const auto icon = rt::suite_icon(size);
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!icon || error ||
      !write_whole(dir / name, [&](std::FILE* file) { return write_format(*icon, file); })) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", (dir / name).c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--page") {
    const std::filesystem::path output_dir = argv[2];
    for (int i = 3; i < argc; ++i) {
      const std::string size = argv[i];
      if (size.empty() || size.find_first_not_of("0123456789") != std::string::npos ||
          size.size() > 4) {
        std::fprintf(stderr, "make_icons: %s is not a size in pixels\n", argv[i]);
        return 2;
      }
      if (!write_icon_to(std::stoi(size), output_dir, "grammar-drills-" + size + ".png", write_png))
        return 1;
    }
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons OUTPUT_DIR | make_icons --page OUTPUT_DIR SIZE...\n");
    return 2;
  }
  const std::filesystem::path output_dir = argv[1];
  for (const int size : rt::kIconSizesPx) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    if (!write_icon_to(size, output_dir / folder / "apps", kIconName, write_png)) return 1;
  }
  if (!write_icon_to(kScalableDrawingPx, output_dir / "scalable" / "apps", kScalableIconName,
                     write_svg))
    return 1;
  return 0;
}
