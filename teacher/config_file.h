// Settings a school deploys once: the configuration files /etc/grammar-drills.conf and the
// user's $XDG_CONFIG_HOME/grammar-drills.conf, lines of "key = value". The user's file
// wins over the system's, and the command line over both.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

constexpr std::string_view kConfigFileName = "grammar-drills.conf";
// The key naming one more folder of bank files, searched after all the others.
constexpr std::string_view kBanksKey = "banks";

struct ConfigFiles {
  std::map<std::string, std::string> values;  // key -> value, each checked
  std::vector<std::string> faults;            // "FILE:LINE: what is wrong", one a line
};

// The files in the order they are read: the system's, then the user's. The user's comes
// from XDG_CONFIG_HOME, or ~/.config when that is unset, empty or not an absolute path.
std::vector<std::filesystem::path> config_file_paths(const char* xdg_config_home, const char* home);

// Reads one file's text into files; a key met again overrides the earlier value. A
// relative folder in it is taken from the folder of file_name.
void read_config_text(std::string_view text, const std::string& file_name, ConfigFiles& files);

// Reads each file that exists, in order.
ConfigFiles read_config_files(const std::vector<std::filesystem::path>& paths);

// The settings as the command-line options they stand for, to go before the real ones
// so that those win: {"--data=/srv/drills", "--mute"}. The bank folder is not among them.
std::vector<std::string> config_arguments(const ConfigFiles& files);

// The folder of bank files the settings name, as a path; nothing when none is set.
std::optional<std::string> configured_bank_folder(const ConfigFiles& files);

}  // namespace teacher
