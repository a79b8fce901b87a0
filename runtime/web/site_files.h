// Which files of its own site a page may load, and where a file the pupil chooses is kept:
// plain C++, so that the native tests check it too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The menu's list of banks beside the pages: one file name a line.
inline constexpr std::string_view kBankIndexFile = "banks/index.txt";
inline constexpr std::string_view kBankFolder = "banks";
inline constexpr std::size_t kBankIndexMostBytes = 16 * 1024;
// More than the menu's screen can list; the rest of the index is left out.
inline constexpr std::size_t kBankIndexMostNames = 16;
// An address's path, or a chosen file's name, longer than this is refused.
inline constexpr std::size_t kSitePathMostBytes = 200;

// A path relative to the page, inside its folder: segments of letters, digits, '.', '-'
// and '_', none of them empty, hidden or "..". Nothing else can name another origin, a
// folder above, or anything but a plain file.
bool is_site_relative_path(std::string_view path);

// The names of banks/index.txt: its lines trimmed, blank lines and '#' comments left
// out, each a plain file name of the banks folder (others left out), at most
// kBankIndexMostNames of them.
std::vector<std::string> bank_index_names(std::string_view index_text);

// The name a chosen file is kept under: its own with every character but letters, digits,
// '.', '-' and '_' made '_', never hidden, at most kSitePathMostBytes.
std::string chosen_file_name(std::string_view name);

}  // namespace rt
