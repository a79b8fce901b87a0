/*
 * Turns the argument list into a ParsedOptions and supplies the help and version texts. Arguments
 * are read once from left to right, so a later setting replaces an earlier one, while --banks
 * folders add up. Because drill_main puts the configuration's arguments first, that same rule lets
 * the command line win. The first fault ends the reading, and its message is returned for the
 * caller to show.
 */
#include "runtime/start/options.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "runtime/core/keys.h"
#include "runtime/core/suite_program.h"
#include "runtime/headless/headless_backend.h"

#ifndef DRILLS_VERSION
// Must be a string literal, because version_text joins it to its neighbours at compile time.
#define DRILLS_VERSION "unknown"
#endif

namespace rt {

std::optional<double> parse_clock_seconds(const std::string& text) {
  // strtod alone would also take signs, exponents, hexadecimal, leading spaces, "inf" and "nan";
  // this leaves it digits and dots only.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // strtod stops at the second dot of "1.2.3" and converts nothing of ".", so end points at a dot
  // and both are refused. A run of digits too long for a double becomes infinity and is refused as
  // well. 86399.99 passes, 86400 does not.
  if (*end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds >= kSecondsPerDay) {
    return std::nullopt;
  }
  return seconds;
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  DrillOptions& options = parsed.options;
  // Returns a copy of parsed, so each caller can write return fail(...) and leave at once. The
  // options read so far stay in it, but the action is Error.
  const auto fail = [&parsed](std::string message) {
    parsed.action = ParsedOptions::Action::Error;
    parsed.error = std::move(message);
    return parsed;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits at the first '=' only: "--results=a=b.csv" gives the name --results and the value
    // a=b.csv. "--data=" gives a value that is present but empty, which the branches for files and
    // folders refuse.
    if (const auto equals = name.find('=');
        name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    // Prefers the value after '='; otherwise it takes the next argument and moves i past it, so
    // the loop does not read that argument as an option. The argument is taken as it stands, which
    // lets the "-" of --script through. False means the list has ended.
    const auto takes_value = [&](std::string& out) {
      if (!value) {
        if (i + 1 >= args.size()) return false;
        value = args[++i];
      }
      out = *value;
      return true;
    };
    // A new option without a value must be added here as well as to the chain below; otherwise
    // "--new=1" would be accepted and its value dropped.
    const bool is_flag = name == "--headless" || name == "--fullscreen" || name == "--no-aspect" ||
                         name == "--integer-scale" || name == "--mute" || name == "--help" ||
                         name == "--version" || name == "--read-aloud";
    if (is_flag && value) return fail("option " + name + " takes no value");

    std::string text;
    // Returns at once, so later arguments are not checked: "--help --bogus" shows the help, while
    // "--bogus --help" is an error.
    if (name == "--help") {
      parsed.action = ParsedOptions::Action::Help;
      return parsed;
    } else if (name == "--version") {
      parsed.action = ParsedOptions::Action::Version;
      return parsed;
    } else if (name == "--headless") {
      options.headless = true;
    } else if (name == "--fullscreen") {
      options.window.fullscreen = true;
    } else if (name == "--no-aspect") {
      options.window.square_pixels = true;
    } else if (name == "--integer-scale") {
      options.window.integer_scale = true;
    } else if (name == "--mute") {
      options.window.mute = true;
    } else if (name == "--read-aloud") {
      options.read_aloud = true;
    } else if (name == "--filter") {
      if (!takes_value(text)) return fail("option --filter needs sharp or nearest");
      if (text == "sharp") {
        // Set although it is the default, because an earlier argument, perhaps from the
        // configuration, may have chosen nearest.
        options.window.sharp_filter = true;
      } else if (text == "nearest") {
        options.window.sharp_filter = false;
      } else {
        return fail("option --filter needs sharp or nearest, not '" + text + "'");
      }
    } else if (name == "--script") {
      if (!takes_value(text) || text.empty()) return fail("option --script needs a file or -");
      options.script = text;
    } else if (name == "--clock") {
      if (!takes_value(text)) return fail("option --clock needs a number of seconds");
      // Kept as an optional because 0 is a real time, midnight, and differs from no clock given.
      options.clock_seconds = parse_clock_seconds(text);
      if (!options.clock_seconds) {
        return fail("option --clock needs seconds since midnight (0 to 86399.99), not '" + text +
                    "'");
      }
    } else if (name == "--data") {
      if (!takes_value(text) || text.empty()) return fail("option --data needs a folder");
      options.data_dir = text;
    } else if (name == "--banks") {
      if (!takes_value(text) || text.empty()) return fail("option --banks needs a folder");
      options.bank_folders.push_back(text);
    } else if (name == "--bank") {
      if (!takes_value(text) || text.empty()) return fail("option --bank needs a file");
      options.bank_file = text;
    } else if (name == "--results") {
      if (!takes_value(text) || text.empty()) return fail("option --results needs a file");
      options.results_file = text;
    } else {
      // Shows the argument as it was given, with any "=value"; i still points at it because no
      // value was taken.
      return fail("unknown option '" + args[i] + "'");
    }
  }
  // Checked after the loop so that the order does not matter: "--clock 0 --headless" is accepted.
  if (!options.headless && (options.script || options.clock_seconds)) {
    return fail("options --script and --clock belong to the headless mode (--headless)");
  }
  return parsed;
}

// Written by hand apart from the program name and the read-aloud key, so a change to the options
// above must be made here too. The text ends in a newline, and drill_main prints the suite's usage
// straight after it.
std::string usage_text(const std::string& program_name) {
  return "usage: " + program_name +
         " [--fullscreen] [--no-aspect] [--filter sharp|nearest] [--integer-scale] [--mute]"
         " [--read-aloud] [--data DIR] [--banks DIR]... [--bank FILE] [--results FILE]\n"
         "       " +
         program_name +
         " --headless [--script FILE|-] [--clock SECONDS] [--read-aloud] [--data DIR]"
         " [--banks DIR]... [--bank FILE] [--results FILE]\n"
         "\n"
         "  --fullscreen        start in fullscreen (Alt+Enter toggles it)\n"
         "  --no-aspect         square pixels instead of the 4:3 picture\n"
         "  --filter sharp      scale sharply: whole multiples, then smoothed (default)\n"
         "  --filter nearest    scale with plain nearest-neighbour\n"
         "  --integer-scale     scale by whole multiples only\n"
         "  --mute              no sound (Ctrl+M toggles it)\n"
         "  --read-aloud        say each new sentence and question as it shows (" +
         std::string(kReadAloudKeyName) +
         " says them on request)\n"
         "  --data DIR          the folder that holds the title pictures (and banks/)\n"
         "  --banks DIR         look for bank files in DIR first (may be given again)\n"
         "  --bank FILE         the lesson on a sentence bank file instead of the built-in one\n"
         "  --results FILE      append a line for each finished lesson to a CSV file\n"
         "  --headless          no window and no sound; keys from a script, a virtual clock\n"
         "  --script FILE|-     the script of keys and commands (- reads standard input)\n"
         "  --clock SECONDS     the time of day the virtual clock starts at (default: now)\n"
         "  --help              show this text\n"
         "  --version           show the version\n"
         "\n"
         "The options --results, --data, --mute, --fullscreen, --no-aspect, --filter,\n"
         "--integer-scale and --read-aloud (as read_aloud) may also be set, as 'key = value'\n"
         "lines, in /etc/grammar-drills.conf and then in $XDG_CONFIG_HOME/grammar-drills.conf;\n"
         "the command line wins. A 'banks' line there names one more folder of bank files.\n"
         "\n"
         "Bank files (NAME.tense.txt, NAME.joiner.txt) are looked for in each --banks DIR,\n"
         "in DIR/banks of --data, in $XDG_DATA_HOME/grammar-drills/banks (one teacher's:\n"
         "~/.local/share/grammar-drills/banks), in grammar-drills/banks of each\n"
         "$XDG_DATA_DIRS folder (the whole school's: /usr/local/share/grammar-drills/banks),\n"
         "and in the configuration's banks folder.\n";
}

// The suite's own name stands alone; another program's is followed by the suite's in brackets, as
// in "tense (grammar-drills) unknown" when no version is defined.
std::string version_text(const std::string& program_name) {
  if (program_name == kSuiteName) return program_name + " " DRILLS_VERSION "\n";
  return program_name + " (" + std::string(kSuiteName) + ") " DRILLS_VERSION "\n";
}

}  // namespace rt
