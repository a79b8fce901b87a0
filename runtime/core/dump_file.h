// Writing a dump whole or not at all.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace rt {

// Writes file through write: into a new file in the same folder, renamed over file once
// all of it is written, so that a failed write leaves what was there. A symbolic link is
// followed and kept; what is not a regular file is never written over. false when file
// was not written, with the reason in why_not when it is given.
bool write_file_whole(const std::filesystem::path& file,
                      const std::function<bool(std::FILE*)>& write, std::string* why_not);

}  // namespace rt
