/*
 * Turns the configuration files into command-line options and one extra bank folder.
 * config_file_paths says where to look, read_config_files loads each file within a size limit, and
 * read_config_text splits it into lines and checks each against the kConfigKeys table. Good values
 * and faults gather in one ConfigFiles, so a bad line or file costs only itself and the rest is
 * still read. Files must be read in the order of the paths, because a later value replaces an
 * earlier one. config_arguments and configured_bank_folder then read the finished result.
 */
#include "teacher/config_file.h"

#include <array>
#include <fstream>
#include <system_error>

#include "runtime/core/utf8.h"
#include "teacher/bank_file.h"

namespace teacher {
namespace {

// Far above any real configuration; a larger file is refused unread.
constexpr std::uintmax_t kConfigFileMostBytes = 64 * 1024;
// A carriage return is not among these, so read_config_text takes it off the line end itself
// before trimming.
constexpr std::string_view kBlanks = " \t";

// A folder is taken as written when absolute, else from the configuration file's folder.
enum class ValueKind { AbsolutePath, YesNo, Filter, Folder };

struct ConfigKey {
  std::string_view key;  // also the option's name after "--", unless it has its own
  ValueKind kind;
  std::string_view option = {};  // the option's name, where the key is spelled otherwise

  std::string_view option_name() const { return option.empty() ? key : option; }
};

// The table's order is also the order of the options config_arguments gives and of the keys listed
// in an unknown-key fault.
constexpr std::array<ConfigKey, 9> kConfigKeys = {{
    {"results", ValueKind::AbsolutePath},
    {"data", ValueKind::AbsolutePath},
    {"mute", ValueKind::YesNo},
    {"fullscreen", ValueKind::YesNo},
    {"no-aspect", ValueKind::YesNo},
    {"integer-scale", ValueKind::YesNo},
    {"filter", ValueKind::Filter},
    {"read_aloud", ValueKind::YesNo, "read-aloud"},
    {kBanksKey, ValueKind::Folder},
}};

// The result is a view into text, so it lives only as long as the text does. Blank-only text gives
// an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The match is exact, case included. The pointer leads into the constant table, so it stays valid,
// and null means an unknown key.
const ConfigKey* key_named(std::string_view name) {
  for (const ConfigKey& key : kConfigKeys) {
    if (key.key == name) return &key;
  }
  return nullptr;
}

std::string key_list() {
  std::string list;
  for (const ConfigKey& key : kConfigKeys) {
    if (!list.empty()) list += ", ";
    list += key.key;
  }
  return list;
}

// Only these lower-case spellings count: "on" gives true, "0" gives false, while "Yes" gives
// nothing and becomes a fault in checked_value.
std::optional<bool> yes_or_no(std::string_view value) {
  for (std::string_view yes : {"yes", "true", "on", "1"}) {
    if (value == yes) return true;
  }
  for (std::string_view no : {"no", "false", "off", "0"}) {
    if (value == no) return false;
  }
  return std::nullopt;
}

// The value in its one spelling, or nothing and why.
std::optional<std::string> checked_value(const ConfigKey& key, std::string_view value,
                                         const std::string& file_name, std::string& why) {
  switch (key.kind) {
    case ValueKind::Folder:
      // The empty value must be turned away first, since front() below needs at least one
      // character.
      if (value.empty()) {
        why = std::string(key.key) + " needs a folder";
        return std::nullopt;
      }
      if (value.front() == '/') return std::string(value);
      // Worked out on the text alone, without looking at the disk: "../srv/banks" in
      // /etc/grammar-drills.conf becomes /etc/../srv/banks, then /srv/banks.
      return (std::filesystem::path(file_name).parent_path() / value).lexically_normal().string();
    case ValueKind::AbsolutePath:
      if (value.empty() || value.front() != '/') {
        why = std::string(key.key) + " needs an absolute path, not '" + rt::printable(value) + "'";
        return std::nullopt;
      }
      return std::string(value);
    case ValueKind::YesNo:
      // Every accepted spelling is stored as "yes" or "no", which lets config_arguments compare
      // with "yes" alone.
      if (const auto flag = yes_or_no(value)) return *flag ? "yes" : "no";
      why = std::string(key.key) + " needs yes or no, not '" + rt::printable(value) + "'";
      return std::nullopt;
    case ValueKind::Filter:
      if (value == "sharp" || value == "nearest") return std::string(value);
      why = "filter needs sharp or nearest, not '" + rt::printable(value) + "'";
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::filesystem::path> config_file_paths(const char* xdg_config_home,
                                                     const char* home) {
  std::vector<std::filesystem::path> paths = {std::filesystem::path("/etc") / kConfigFileName};
  // A string_view must not be built from a null pointer, so an unset variable is read as an empty
  // one.
  const std::string_view xdg = xdg_config_home != nullptr ? xdg_config_home : "";
  const std::string_view user_home = home != nullptr ? home : "";
  if (!xdg.empty() && xdg.front() == '/') {
    paths.push_back(std::filesystem::path(xdg) / kConfigFileName);
  } else if (!user_home.empty() && user_home.front() == '/') {
    paths.push_back(std::filesystem::path(user_home) / ".config" / kConfigFileName);
  }
  return paths;
}

// Faults are listed up to kFaultsListed for each call, and the rest are only counted, so one bad
// file cannot crowd out another's faults.
void read_config_text(std::string_view text, const std::string& file_name, ConfigFiles& files) {
  // A mark left in place would become part of the first key, which would then be unknown.
  text = rt::without_byte_order_mark(text);
  int line_number = 0;
  std::size_t faults_listed = 0;
  std::size_t faults_left_out = 0;
  while (!text.empty()) {
    ++line_number;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The line is taken off text before any continue below, otherwise a skipped line would be read
    // for ever. A last line without a line break uses up all that remains.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;

    const auto fault = [&](const std::string& what) {
      if (faults_listed == kFaultsListed) {
        ++faults_left_out;
        return;
      }
      ++faults_listed;
      files.faults.push_back(file_name + ":" + std::to_string(line_number) + ": " + what);
    };
    // The first equals sign divides the line, so a value may hold more of them: "data = /a=b"
    // gives /a=b.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      fault("a setting is written 'key = value'");
      continue;
    }
    const std::string_view name = trimmed(line.substr(0, equals));
    const ConfigKey* key = key_named(name);
    if (key == nullptr) {
      fault("unknown key '" + rt::printable(name) + "' (known: " + key_list() + ")");
      continue;
    }
    std::string why;
    if (auto value = checked_value(*key, trimmed(line.substr(equals + 1)), file_name, why)) {
      // Only a checked value is stored, so a faulty line in the user's file leaves the system's
      // value standing.
      files.values[std::string(key->key)] = std::move(*value);
    } else {
      fault(why);
    }
  }
  if (faults_left_out > 0) {
    files.faults.push_back(file_name + ": " + std::to_string(faults_left_out) + " more faults");
  }
}

ConfigFiles read_config_files(const std::vector<std::filesystem::path>& paths) {
  ConfigFiles files;
  for (const std::filesystem::path& path : paths) {
    std::error_code error;
    // This follows links, so a broken link looks like a missing file here and is told apart by
    // symlink_status below.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
      // No file: nothing deployed there. A link that leads nowhere is a fault all the same.
      const bool loop = error == std::errc::too_many_symbolic_link_levels;
      std::error_code link_error;
      if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, link_error))) {
        files.faults.push_back(
            path.string() + (loop ? ": a loop of links" : ": a link to a file that is not there"));
      }
      continue;
    }
    if (!std::filesystem::is_regular_file(status)) {
      files.faults.push_back(path.string() + ": not a plain file");
      continue;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kConfigFileMostBytes) {
      files.faults.push_back(
          path.string() + ": " +
          (error ? std::string("cannot be read")
                 : "larger than " + std::to_string(kConfigFileMostBytes / 1024) + " KiB"));
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reaching the end early is accepted, as the file may have shrunk since its size was taken. A
    // failed open sets no end-of-file flag and so is reported here.
    if (!in && !in.eof()) {
      files.faults.push_back(path.string() + ": cannot be read");
      continue;
    }
    // Cuts off the zero bytes left over when fewer bytes arrived than the size promised.
    text.resize(static_cast<std::size_t>(in.gcount()));
    read_config_text(text, path.string(), files);
  }
  return files;
}

std::vector<std::string> config_arguments(const ConfigFiles& files) {
  std::vector<std::string> arguments;
  for (const ConfigKey& key : kConfigKeys) {
    const auto found = files.values.find(std::string(key.key));
    // The configured bank folder is searched after all others: it is no option.
    if (found == files.values.end() || key.kind == ValueKind::Folder) continue;
    const std::string option = "--" + std::string(key.option_name());
    if (key.kind == ValueKind::YesNo) {
      // A "no" adds no argument, yet it still matters: in the user's file it replaces the system's
      // "yes" in values, and the option is then left out.
      if (found->second == "yes") arguments.push_back(option);
    } else {
      arguments.push_back(option + "=" + found->second);
    }
  }
  return arguments;
}

// A relative folder was already resolved by checked_value, so the caller need not know which file
// named it.
std::optional<std::string> configured_bank_folder(const ConfigFiles& files) {
  const auto found = files.values.find(std::string(kBanksKey));
  if (found == files.values.end()) return std::nullopt;
  return found->second;
}

}  // namespace teacher
