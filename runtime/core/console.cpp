/*
 * Carries out a drill's requests on the screen, text grid, pen and random numbers it owns, and
 * passes sound, time and display to the backend. Printing and locating change the grid first, then
 * tell the backend where the cursor is, so the two agree. Lines and macros share one pen, and each
 * drawing starts where the last one left it. Keys pass through poll_key, which answers the
 * read-aloud key itself. A run ends either by a thrown ProgramExit or by one recorded for
 * take_run_end to collect.
 */
#include "runtime/core/console.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "runtime/core/keys.h"
#include "runtime/core/music_macro.h"
#include "runtime/core/picture.h"

namespace rt {
namespace {

// No picture file can be longer: a header, a length of at most 65535 and one end byte.
constexpr std::uintmax_t kLongestPictureFile = 7 + 65535 + 1;

// What an errno says, as a reason in a line of ours: "not found", "permission denied".
std::string reason_of(int error_number) {
  if (error_number == ENOENT) return "not found";
  std::string text = std::strerror(error_number);
  // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// Why no file of the name was found in folder, and where it was looked for.
std::string why_not_found(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return "no folder " + folder.string();
  // The folder exists, so opening it tells a file that is absent from a folder that may not be
  // listed.
  if (DIR* listing = ::opendir(folder.c_str())) {
    ::closedir(listing);
    return "not found in " + folder.string();
  }
  return "cannot look in " + folder.string() + ": " + reason_of(errno);
}

// Why a picture file could not be read whole: what the event says and the line that says why.
struct PictureProblem {
  PictureEvent event = PictureEvent::Unreadable;
  std::string why;
};

// Reads the file whole into bytes (whose memory a later file reuses), or says why not.
std::optional<PictureProblem> read_picture_file(const std::filesystem::path& file,
                                                std::vector<std::uint8_t>& bytes) {
  // Error number 0 stands for a fault the system did not report: not a regular file, too long, or
  // ended before its stated size. ENOENT here means the file vanished after it was found by name.
  const auto fail = [&](int error_number) {
    return PictureProblem{
        error_number == ENOENT ? PictureEvent::Missing : PictureEvent::Unreadable,
        file.string() + ": " +
            (error_number != 0 ? reason_of(error_number) : std::string("not a picture file"))};
  };
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct stat status {};
  // The size is checked before the buffer grows, so a file over 65543 bytes costs no memory.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uintmax_t>(status.st_size) > kLongestPictureFile) {
    ::close(fd);
    return fail(0);
  }
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t count = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A signal can interrupt the read before any byte arrives; that is no failure, so it is tried
    // again.
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // Saved before close, which may change errno. A count of 0 means the file became shorter
      // since fstat.
      const int error_number = count < 0 ? errno : 0;
      ::close(fd);
      return fail(error_number);
    }
    got += static_cast<std::size_t>(count);
  }
  ::close(fd);
  return std::nullopt;
}

// Cuts blanks at both ends but keeps those inside: "  was " has first 2 and last 4, so 3
// characters from 2 on, "was". Text of blanks alone gives an empty view.
std::string_view trim_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

Console::Console(Backend& backend, KeySource& keys, EventSink& events,
                 std::filesystem::path data_dir)
    : backend_(backend),
      keys_(keys),
      events_(events),
      data_dir_(std::move(data_dir)),
      read_aloud_(backend.speech()) {
  backend_.show_screen(screen_);
}

Console::~Console() { read_aloud_.stop(); }

// Unlike clear_screen, this also hides the cursor; clear_screen leaves it shown or hidden as it
// was.
void Console::set_screen() {
  read_aloud_.clear();
  screen_.clear();
  grid_.home();
  grid_.set_cursor_shown(false);
  backend_.cursor_moved(grid_.row(), grid_.col(), grid_.cursor_shown());
}

void Console::clear_screen() {
  read_aloud_.clear();
  screen_.clear();
  grid_.home();
  backend_.cursor_moved(grid_.row(), grid_.col(), grid_.cursor_shown());
}

void Console::locate(int row, int col) {
  grid_.locate(row, col);
  backend_.cursor_moved(grid_.row(), grid_.col(), grid_.cursor_shown());
}

void Console::show_cursor() {
  grid_.set_cursor_shown(true);
  backend_.cursor_moved(grid_.row(), grid_.col(), grid_.cursor_shown());
}

void Console::print_text(std::string_view text, bool line_end) {
  grid_.print(text, line_end, [this] { beep(); });
  screen_.touch();
  backend_.cursor_moved(grid_.row(), grid_.col(), grid_.cursor_shown());
}

int Console::cursor_row() const { return grid_.row(); }

int Console::cursor_col() const { return grid_.col(); }

void Console::draw_line(int x1, int y1, int x2, int y2, int colour, LineKind kind) {
  switch (kind) {
    case LineKind::Line:
      draw_line_pixels(screen_, x1, y1, x2, y2, colour);
      break;
    case LineKind::Box:
      draw_box_outline(screen_, x1, y1, x2, y2, colour);
      break;
    case LineKind::FilledBox:
      screen_.fill_rect(x1, y1, x2, y2, colour);
      break;
  }
  // The pen ends at the second point for boxes too, so after a line to (10, 5), draw_line_to
  // starts from (10, 5).
  pen_.x = x2;
  pen_.y = y2;
  screen_.touch();
}

void Console::draw_line_to(int x2, int y2, int colour, LineKind kind) {
  draw_line(pen_.x, pen_.y, x2, y2, colour, kind);
}

void Console::draw_macro(std::string_view macro) {
  macros_.draw(screen_, pen_, macro);
  screen_.touch();
}

void Console::play_macro(std::string_view macro) {
  const Tune& tune = macros_.tune(macro);
  if (!tune.notes.empty()) backend_.play_notes(tune.notes, tune.background);
}

// The screen is changed only after the file has been found, read and decoded, so a failure leaves
// the old picture standing. Each way out sends one event, with the reason when it fails.
bool Console::load_picture(std::string_view file_name) {
  const auto path = find_file_ignoring_case(data_dir_, file_name);
  if (!path) {
    events_.picture(file_name, PictureEvent::Missing, why_not_found(data_dir_));
    return false;
  }
  if (const auto problem = read_picture_file(*path, picture_file_)) {
    events_.picture(file_name, problem->event, problem->why);
    return false;
  }
  const auto picture = decode_picture(picture_file_);
  if (!picture) {
    events_.picture(file_name, PictureEvent::Unreadable, path->string() + ": not a picture file");
    return false;
  }
  screen_.copy_from(*picture);
  events_.picture(file_name, PictureEvent::Loaded, "");
  return true;
}

// The read-aloud key is used up here and the loop asks for another, so callers do not see it as an
// answer.
std::string Console::poll_key() {
  for (;;) {
    std::string key = keys_.next_key();
    if (!is_read_aloud_key(key)) return key;
    if (!read_aloud_.key()) beep();  // nothing here can speak: the key still answers
  }
}

char Console::number_row_digit() const { return keys_.number_row_digit(); }

// The key's own character is tried first and the number row's digit only if that is refused. Where
// takes accepts 1 to 3, "&" with the digit '1' gives '1'. 0 means neither was taken.
char Console::character_taken(std::string_view key, const std::function<bool(char)>& takes) const {
  if (key.size() != 1) return 0;  // an extended key is no character
  if (takes(key.front())) return key.front();
  const char digit = number_row_digit();
  return digit != 0 && takes(digit) ? digit : char{0};
}

std::string Console::read_line(std::string_view prompt) {
  print_text(prompt, false);
  return read_typed_line();
}

// Adds "? " to the prompt and trims the answer, where read_line returns the line as typed.
std::string Console::input_answer(std::string_view prompt) {
  print_text(prompt, false);
  print_text("? ", false);
  return std::string(trim_blanks(read_typed_line()));
}

std::string Console::read_typed_line() {
  // Remembered so that the cursor is again as the caller had it, whatever the editing did to it.
  // In the test below, the cast lets characters above 127 count as typeable where char is signed.
  const bool was_shown = grid_.cursor_shown();
  // Other control codes would beep or move the cursor when echoed: not typeable.
  std::string line = edit_line(
      {.typeable = [](char c) { return static_cast<unsigned char>(c) >= 32 && c != 127; }});
  grid_.set_cursor_shown(was_shown);
  print_text("", true);
  return line;
}

void Console::beep() { backend_.beep(); }

double Console::timer_seconds() { return backend_.timer_seconds(); }

double Console::random_unit() { return rng_.next_unit(); }

void Console::reseed(double seed) { rng_.reseed(seed); }

// Does not return: the exception unwinds the drill's routines, so nothing after the call runs.
void Console::run_program(std::string_view name, std::vector<std::string> arguments) {
  throw ProgramExit{ProgramExit::Kind::RunProgram, std::string(name), std::move(arguments)};
}

void Console::restart_program() { throw ProgramExit{ProgramExit::Kind::Restart, {}}; }

// Only records the hand-over, so the run goes on to its own end; a later call replaces the name.
void Console::end_run_with(std::string_view name) {
  run_end_ = ProgramExit{ProgramExit::Kind::RunProgram, std::string(name)};
}

// Empties the record as it hands it over, so one request is acted on once.
std::optional<ProgramExit> Console::take_run_end() { return std::exchange(run_end_, std::nullopt); }

void Console::idle() { backend_.idle(); }

void Console::idle_for(double seconds) { backend_.idle_for(seconds); }

void Console::present() { backend_.present(); }

// Puts the console back to a fresh start for another run: pen and random numbers as newly made,
// cursor hidden at home. A recorded hand-over is dropped too, or the next run would end with the
// last one's.
void Console::reset() {
  read_aloud_.stop();
  read_aloud_.clear();
  screen_.clear();
  grid_.home();
  grid_.set_cursor_shown(false);
  pen_ = Pen{};
  rng_ = Rng{};
  run_end_.reset();
  backend_.cursor_moved(grid_.row(), grid_.col(), grid_.cursor_shown());
}

}  // namespace rt
