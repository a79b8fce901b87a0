/*
 * Runs a script line by line, only as far as the program's wish for keys demands. When the
 * backend's queue is empty, next_key runs lines until one of them queues a key; commands such as
 * dump take effect on the way. A line is therefore reached only after the keys of the lines before
 * it have been taken. The script's end becomes an event and KeysUsedUp, while quit throws
 * ProgramExit through next_key to its caller.
 */
#include "runtime/headless/script_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/core/dump.h"
#include "runtime/headless/script_keys.h"

namespace rt {
namespace {

// `key NAME N` repeats at most this often: a typo in N must not fill the memory.
constexpr long kMaxKeyRepeat = 10000;

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const auto tail = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    // Only the tail is lowered, so the suffix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i]) return false;
  }
  return true;
}

// The keys of `key NAME [N]`, or none and error set.
std::vector<std::string> keys_of_key_command(std::string_view args, std::string& error) {
  args = trim(args);
  const auto gap = args.find_first_of(" \t");
  // Without a gap the length is npos and the name is the whole of args.
  const std::string_view name = args.substr(0, gap);
  const std::string count_text(gap == std::string_view::npos ? std::string_view{}
                                                             : trim(args.substr(gap)));
  const auto key = key_for_name(name);
  if (!key) {
    error = "unknown key '" + std::string(name) + "'";
    return {};
  }
  long count = 1;
  if (!count_text.empty()) {
    char* end = nullptr;
    count = std::strtol(count_text.c_str(), &end, 10);
    // The digit test refuses signs, which strtol would accept: a count of -1 would turn into a
    // huge size below. A number too big for a long comes back from strtol as the largest long, so
    // the limit catches it too.
    if (count_text.find_first_not_of("0123456789") != std::string::npos || *end != '\0' ||
        count > kMaxKeyRepeat) {
      error = "bad count '" + count_text + "' (0 to " + std::to_string(kMaxKeyRepeat) + ")";
      return {};
    }
  }
  // "left 3" gives three equal keys; a count of 0 gives none and is no error.
  return std::vector<std::string>(static_cast<std::size_t>(count), *key);
}

// Writes the screen in the form the file name ends in; the error, or "" when written.
std::string dump_screen(const Screen& screen, const std::string& file) {
  // A name is taken as it stands: no byte of it may make it say something else.
  if (std::any_of(file.begin(), file.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; })) {
    return "a dump name holds a control character";
  }
  std::string why_not;
  bool written = false;
  if (ends_with_ignoring_case(file, ".png")) {
    written = write_png(screen, file, &why_not);
  } else if (ends_with_ignoring_case(file, ".pic")) {
    written = write_pic(screen, file, &why_not);
  } else if (ends_with_ignoring_case(file, ".txt")) {
    written = write_txt(screen, file, &why_not);
  } else {
    return "dump needs a file ending in .png, .pic or .txt";
  }
  return written ? std::string{} : "cannot write '" + file + "': " + why_not;
}

}  // namespace

ScriptReader::ScriptReader(std::istream& script, HeadlessBackend& backend)
    : script_(script), backend_(backend) {}

std::string ScriptReader::next_key() {
  // Keys still queued are handed out before another line is read.
  if (backend_.queued_keys() == 0 && !run_until_keys()) {
    backend_.events().line("end of script");
    throw KeysUsedUp{};
  }
  return backend_.next_key();
}

bool ScriptReader::run_until_keys() {
  while (!used_up_) {
    // Told before every read, also after a line that queued nothing, so a driver can answer each
    // "ready" with one line.
    backend_.events().line("ready");
    std::string line;
    if (!read_line(line)) {
      // Remembered, so that later calls do not read the stream again after its end.
      used_up_ = true;
      break;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a script saved with CR LF
    run_command(line);
    if (backend_.queued_keys() != 0) return true;
  }
  return false;
}

bool ScriptReader::read_line(std::string& line) {
  // Blank lines and comments count too, so the number told in a complaint is the line's place in
  // the script.
  ++line_number_;
  // Read through the buffer, not the istream: the istream's own input functions catch what a
  // buffer throws and only set badbit, so a ScriptReadFailed would look like the end of the
  // script.
  std::streambuf& in = *script_.rdbuf();
  // The next read may wait for a driver that waits for the events so far.
  if (in.in_avail() <= 0) backend_.events().flush();
  for (;;) {
    const auto c = in.sbumpc();
    // A last line without a newline is still run; the call after it finds nothing and returns
    // false.
    if (c == std::char_traits<char>::eof()) return !line.empty();
    if (c == '\n') return true;
    // Tested before the byte is added and after the newline check, so a line of exactly the limit
    // passes.
    if (line.size() == kMaxScriptLineBytes) {
      throw ScriptFailed{"script line " + std::to_string(line_number_) + " is longer than " +
                         std::to_string(kMaxScriptLineBytes) + " bytes"};
    }
    line.push_back(static_cast<char>(c));
  }
}

void ScriptReader::run_command(std::string_view line) {
  // The trim test comes first, so front() is not called on an empty line. Only a # in the first
  // column starts a comment.
  if (trim(line).empty() || line.front() == '#') return;
  const auto complain = [this](std::string_view what) {
    backend_.events().tell("script line " + std::to_string(line_number_) + ": " +
                           std::string(what));
  };

  const auto space = line.find(' ');
  const std::string_view command = line.substr(0, space);
  // Exactly one space is taken off, so "type  a" with two spaces types a space and then a; key and
  // dump trim the rest themselves.
  const std::string_view rest =
      space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);

  if (command == "type") {
    int dropped = 0;
    for (std::string& key : keys_for_typed_text(rest, &dropped)) backend_.push_key(std::move(key));
    if (dropped > 0) complain("characters beyond the one-byte set were left out");
  } else if (command == "key") {
    std::string error;
    // With an error the list is empty, so a bad key line queues nothing.
    for (std::string& key : keys_of_key_command(rest, error)) backend_.push_key(std::move(key));
    if (!error.empty()) complain(error);
  } else if (command == "dump") {
    backend_.events().flush();  // the events before a dump are out before it is there
    if (const std::string error = dump_screen(backend_.screen(), std::string(trim(rest)));
        !error.empty()) {
      complain(error);
    }
  } else if (command == "quit") {
    throw ProgramExit{ProgramExit::Kind::Quit, {}};
  } else {
    complain("unknown command '" + std::string(command) + "'");
  }
}

}  // namespace rt
