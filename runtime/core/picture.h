// Picture files: a 7-byte header (FD, segment, offset, length, each two bytes low first)
// followed by screen bytes, or headerless screen bytes of 16383 or 16384.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace rt {

// The screen bytes of a picture file's contents, where they lie within them, or nothing
// if it is not one.
std::optional<std::span<const std::uint8_t>> decode_picture(std::span<const std::uint8_t> file);
// The file in dir whose name matches name without regard to case: the exact name first,
// a name that leads to a file before one that leads nowhere (a dangling link).
std::optional<std::filesystem::path> find_file_ignoring_case(const std::filesystem::path& dir,
                                                             std::string_view name);

}  // namespace rt
