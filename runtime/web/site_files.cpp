#include "runtime/web/site_files.h"

namespace rt {
namespace {

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// A hidden name also covers "." and "..".
bool is_plain_segment(std::string_view segment) {
  if (segment.empty() || segment.front() == '.') return false;
  for (const char c : segment) {
    if (!is_name_character(c)) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

bool is_site_relative_path(std::string_view path) {
  if (path.empty() || path.size() > kSitePathMostBytes) return false;
  for (std::size_t begin = 0;;) {
    const std::size_t slash = path.find('/', begin);
    if (!is_plain_segment(path.substr(begin, slash - begin))) return false;
    if (slash == std::string_view::npos) return true;
    begin = slash + 1;
  }
}

std::vector<std::string> bank_index_names(std::string_view index_text) {
  std::vector<std::string> names;
  while (!index_text.empty() && names.size() < kBankIndexMostNames) {
    const std::size_t end = index_text.find('\n');
    const std::string_view line = trimmed(index_text.substr(0, end));
    index_text.remove_prefix(end == std::string_view::npos ? index_text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.size() <= kSitePathMostBytes && is_plain_segment(line)) names.emplace_back(line);
  }
  return names;
}

std::string chosen_file_name(std::string_view name) {
  std::string kept;
  for (const char c : name.substr(0, kSitePathMostBytes)) kept += is_name_character(c) ? c : '_';
  if (kept.empty() || kept.front() == '.') kept.insert(0, "_");
  return kept.substr(0, kSitePathMostBytes);
}

}  // namespace rt
