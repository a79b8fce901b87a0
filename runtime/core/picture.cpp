#include "runtime/core/picture.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "runtime/core/screen.h"

namespace rt {
namespace {

constexpr std::uint8_t kHeaderMark = 0xFD;
constexpr std::size_t kHeaderSize = 7;

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::span<const std::uint8_t> screen_part(std::span<const std::uint8_t> bytes) {
  return bytes.first(std::min<std::size_t>(bytes.size(), kScreenBytes));
}

}  // namespace

std::optional<std::span<const std::uint8_t>> decode_picture(std::span<const std::uint8_t> file) {
  if (file.size() >= kHeaderSize && file[0] == kHeaderMark) {
    const std::size_t length = file[5] | (std::size_t{file[6]} << 8);
    // The length may be followed by one end-of-file byte that is not part of the picture.
    if (file.size() == kHeaderSize + length || file.size() == kHeaderSize + length + 1) {
      return screen_part(file.subspan(kHeaderSize, length));
    }
  }
  if (file.size() == kScreenBytes - 1 || file.size() == kScreenBytes) return screen_part(file);
  return std::nullopt;
}

std::optional<std::filesystem::path> find_file_ignoring_case(const std::filesystem::path& dir,
                                                             std::string_view name) {
  // Only a plain name in dir itself: nothing reaches outside the data folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path exact = dir / std::string(name);
  if (fs::exists(fs::status(exact, error))) return exact;

  // A name that leads to a file wins over one that leads nowhere (a dangling link); of
  // several alike, the first in sort order, every time. One that leads nowhere is still
  // found when it is all there is, so that its reader can say why.
  std::optional<fs::path> leads_somewhere;
  std::optional<fs::path> any;
  if (fs::exists(fs::symlink_status(exact, error))) any = exact;
  // The folder's names read as they stand: a path is made only for a name that matches.
  DIR* const listing = ::opendir(dir.c_str());
  if (listing == nullptr) return any;
  while (const dirent* const entry = ::readdir(listing)) {
    if (!equal_ignoring_case(entry->d_name, name)) continue;
    const fs::path candidate = dir / entry->d_name;
    std::error_code ignored;
    if (fs::exists(fs::status(candidate, ignored)) &&
        (!leads_somewhere || candidate < *leads_somewhere)) {
      leads_somewhere = candidate;
    }
    if (!any || (*any != exact && candidate < *any)) any = candidate;
  }
  ::closedir(listing);
  return leads_somewhere ? leads_somewhere : any;
}

}  // namespace rt
