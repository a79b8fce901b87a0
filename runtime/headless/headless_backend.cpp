#include "runtime/headless/headless_backend.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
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

// Seconds as a short decimal: at most four places, no trailing zeros ("0.0667", "0.5", "2").
std::string compact_seconds(double seconds) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", seconds);
  std::string text(buffer);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const auto tail = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i]) return false;
  }
  return true;
}

// The keys of `key NAME [N]`, or none and error set.
std::vector<std::string> keys_of_key_command(std::string_view args, std::string& error) {
  args = trim(args);
  const auto gap = args.find_first_of(" \t");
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
    if (count_text.find_first_not_of("0123456789") != std::string::npos || *end != '\0' ||
        count > kMaxKeyRepeat) {
      error = "bad count '" + count_text + "' (0 to " + std::to_string(kMaxKeyRepeat) + ")";
      return {};
    }
  }
  return std::vector<std::string>(static_cast<std::size_t>(count), *key);
}

// Writes the screen in the form the file name ends in; the error, or "" when written.
std::string dump_screen(const Screen& screen, const std::string& file) {
  bool written = false;
  if (ends_with_ignoring_case(file, ".png")) {
    written = write_png(screen, file);
  } else if (ends_with_ignoring_case(file, ".pic")) {
    written = write_pic(screen, file);
  } else if (ends_with_ignoring_case(file, ".txt")) {
    std::ofstream out(file, std::ios::binary);
    out << screen_text_joined(screen);
    out.close();
    written = !out.fail();
  } else {
    return "dump needs a file ending in .png, .pic or .txt";
  }
  return written ? std::string{} : "cannot write '" + file + "'";
}

}  // namespace

HeadlessBackend::HeadlessBackend(std::istream* script, std::ostream& events,
                                 double clock_start_seconds)
    : script_(script), events_(events), clock_(clock_start_seconds) {}

void HeadlessBackend::push_keys(std::string_view typed) {
  for (char c : typed) keys_.emplace_back(1, c);
}

void HeadlessBackend::push_key(std::string key) {
  if (!key.empty()) keys_.push_back(std::move(key));  // "" would read as "no key"
}

double HeadlessBackend::timer_seconds() {
  const double wrapped = std::fmod(clock_, kSecondsPerDay);
  return wrapped < 0 ? wrapped + kSecondsPerDay : wrapped;
}

std::string HeadlessBackend::next_key(const Screen& screen) {
  if (keys_.empty() && !run_script_until_keys(screen)) {
    event("end of script");
    throw ProgramExit{ProgramExit::Kind::EndOfScript, {}};
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  idle_steps_ = 0;
  return key;
}

void HeadlessBackend::idle(const Screen&) {
  clock_ += kHeadlessIdleSeconds;
  ++idle_steps_;
  if (max_idle_steps_ != 0 && idle_steps_ > max_idle_steps_) {
    std::cerr << "headless: " << max_idle_steps_
              << " idle steps without a key read; ending the run\n";
    throw ProgramExit{ProgramExit::Kind::Quit, {}};
  }
}

void HeadlessBackend::present(const Screen&) {}

void HeadlessBackend::play_notes(const std::vector<Note>& notes, bool background) {
  double length = 0;
  for (const Note& note : notes) {
    event("note " + std::to_string(note.number) + " " + compact_seconds(note.seconds));
    length += note.seconds;
  }
  if (!background) clock_ += length;
}

// The beep sounds alongside the program, as in the window: no virtual time passes.
void HeadlessBackend::beep() { event("beep"); }

void HeadlessBackend::cursor_moved(int, int, bool) {}

void HeadlessBackend::picture_loaded(std::string_view name, PictureEvent picture_event) {
  std::string line = "picture ";
  line += name;
  switch (picture_event) {
    case PictureEvent::Loaded:
      line += " loaded";
      break;
    case PictureEvent::Missing:
      line += " missing";
      break;
    case PictureEvent::Unreadable:
      line += " unreadable";
      break;
  }
  event(line);
  // The drill goes on with a black picture area; whoever runs it is told why, as in a window.
  if (picture_event != PictureEvent::Loaded) {
    std::cerr << "warning: the picture " << name << ' ' << picture_problem(picture_event) << '\n';
  }
}

void HeadlessBackend::restarting() { event("restart"); }

void HeadlessBackend::running_program(std::string_view name) {
  std::string line = "run ";
  line += name;
  event(line);
}

bool HeadlessBackend::run_script_until_keys(const Screen& screen) {
  if (script_ == nullptr) return false;
  while (!script_used_up_) {
    event("ready");
    std::string line;
    if (!std::getline(*script_, line)) {
      script_used_up_ = true;
      break;
    }
    ++script_line_number_;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a script saved with CR LF
    run_command(line, screen);
    if (!keys_.empty()) return true;
  }
  return false;
}

void HeadlessBackend::run_command(std::string_view line, const Screen& screen) {
  if (trim(line).empty() || line.front() == '#') return;
  const auto complain = [this](std::string_view what) {
    std::cerr << "script line " << script_line_number_ << ": " << what << '\n';
  };

  const auto space = line.find(' ');
  const std::string_view command = line.substr(0, space);
  const std::string_view rest =
      space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);

  if (command == "type") {
    int dropped = 0;
    for (std::string& key : keys_for_typed_text(rest, &dropped)) keys_.push_back(std::move(key));
    if (dropped > 0) complain("characters beyond the one-byte set were left out");
  } else if (command == "key") {
    std::string error;
    for (std::string& key : keys_of_key_command(rest, error)) keys_.push_back(std::move(key));
    if (!error.empty()) complain(error);
  } else if (command == "dump") {
    if (const std::string error = dump_screen(screen, std::string(trim(rest))); !error.empty()) {
      complain(error);
    }
  } else if (command == "quit") {
    throw ProgramExit{ProgramExit::Kind::Quit, {}};
  } else {
    complain("unknown command '" + std::string(command) + "'");
  }
}

void HeadlessBackend::event(std::string_view line) {
  events_ << line << '\n';
  events_.flush();
}

}  // namespace rt
