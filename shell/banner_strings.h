// The prompt banner's drawing and its jingle: constants of the program.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace shell {

constexpr std::size_t kBannerMacroCount = 22;
extern const std::array<std::string_view, kBannerMacroCount> kBannerMacros;

// Three rising notes in the background: B-flat, E-flat, A-flat, 1/30 of a whole note each.
constexpr std::string_view kBannerJingle = "mb L30 n35n40n45";

}  // namespace shell
