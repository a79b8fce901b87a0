// The page's calls for the teacher's files, one line each (page_files.js): a file of the
// page's own site, a file the pupil chooses, and the faults listed in the page's text.
// Only the browser build has these.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt::page {

// Files are read no further than most_bytes: a longer one arrives cut to that size.
void install_files(std::size_t most_bytes);

struct SiteFile {
  enum class Kind { Loaded, Missing, Failed } kind;
  std::string bytes;  // Loaded
  std::string fault;  // Failed: why, in one line
};
// path: relative to the page (rt::is_site_relative_path); waits for the site's answer.
SiteFile load_site_file(std::string_view path);

struct ChosenFile {
  std::string name;  // as the browser gives it
  std::string bytes;
  std::string fault;  // why it could not be read; empty when read
};
std::optional<ChosenFile> take_chosen_file();  // the file chosen since the last call

// Whether the key opens the file picker (and is used up by it); it does while allowed.
bool take_choose_key(const char* key);
void allow_choose_key(bool allowed);

void show_faults_text(std::string_view faults);  // empty hides the list

}  // namespace rt::page

namespace rt::page {

bool has_menu_link();  // the page links to the lesson menu's page

}  // namespace rt::page

namespace rt {

// Thrown from the page's keyboard when the pupil has chosen a file: whatever runs makes
// way for the lesson on it.
struct FileChosen {
  page::ChosenFile file;
};

}  // namespace rt
