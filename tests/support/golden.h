// Screen comparison against a committed PNG. On a mismatch the actual screen is written
// beside the expected file as NAME-ACTUAL.png, to look at or to copy over the old one.
// A missing expected file is written when UPDATE_GOLDEN=1 is set, and fails otherwise.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "runtime/core/dump.h"
#include "runtime/core/screen.h"

namespace golden {

inline std::filesystem::path actual_path_for(const std::filesystem::path& expected_png) {
  return expected_png.parent_path() / (expected_png.stem().string() + "-ACTUAL.png");
}

inline bool update_requested() {
  const char* value = std::getenv("UPDATE_GOLDEN");
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace golden

inline void expect_screen_matches(const rt::Screen& actual,
                                  const std::filesystem::path& expected_png) {
  if (!std::filesystem::exists(expected_png)) {
    if (golden::update_requested()) {
      std::filesystem::create_directories(expected_png.parent_path());
      EXPECT_TRUE(rt::write_png(actual, expected_png)) << "cannot write " << expected_png;
      return;
    }
    ADD_FAILURE() << "no expected picture " << expected_png
                  << " (run with UPDATE_GOLDEN=1 to write it)";
    return;
  }
  rt::Screen expected;
  if (!rt::read_png(expected_png, expected)) {
    ADD_FAILURE() << expected_png << " is not a 320x200 picture in the four screen colours";
    return;
  }
  int differing = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < rt::kScreenHeight; ++y) {
    for (int x = 0; x < rt::kScreenWidth; ++x) {
      if (actual.pixel(x, y) == expected.pixel(x, y)) continue;
      if (differing++ == 0) {
        first_x = x;
        first_y = y;
      }
    }
  }
  if (differing == 0) return;
  const auto actual_png = golden::actual_path_for(expected_png);
  rt::write_png(actual, actual_png);
  ADD_FAILURE() << "screen differs from " << expected_png << " in " << differing
                << " pixels; first differing pixel (" << first_x << ", " << first_y
                << "): expected colour " << expected.pixel(first_x, first_y) << ", actual "
                << actual.pixel(first_x, first_y) << "; actual screen written to " << actual_png;
}

// The same for a text: on a mismatch the actual text is written beside the expected file
// as NAME-ACTUAL (the expected file's name with -ACTUAL before its extension).
inline void expect_text_matches(const std::string& actual,
                                const std::filesystem::path& expected_file) {
  const auto actual_file = expected_file.parent_path() / (expected_file.stem().string() +
                                                          "-ACTUAL" +
                                                          expected_file.extension().string());
  std::ifstream in(expected_file, std::ios::binary);
  if (!in) {
    if (golden::update_requested()) {
      std::ofstream(expected_file, std::ios::binary) << actual;
      return;
    }
    ADD_FAILURE() << "no expected text " << expected_file
                  << " (run with UPDATE_GOLDEN=1 to write it)";
    return;
  }
  const std::string expected{std::istreambuf_iterator<char>(in), {}};
  if (actual == expected) return;
  std::ofstream(actual_file, std::ios::binary) << actual;
  ADD_FAILURE() << "text differs from " << expected_file << "; actual text written to "
                << actual_file;
}
