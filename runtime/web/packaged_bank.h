// The teacher's bank a package's page carries (made by `make scorm BANK=FILE`), as a file
// of the module's own file system for the drill to read. Only the browser build has it.
#pragma once

#include <optional>
#include <string>

namespace rt::page {

// The file's path, or nothing when the page carries no bank or one that cannot be taken
// (told on the page's hint line).
std::optional<std::string> packaged_bank_file();

// One line in the page's hint bar, in place of the keys' line.
void show_hint_line(const std::string& line);

}  // namespace rt::page
