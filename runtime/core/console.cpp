#include "runtime/core/console.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "runtime/core/keys.h"
#include "runtime/core/music_macro.h"
#include "runtime/core/picture.h"

namespace rt {
namespace {

constexpr std::string_view kMenuProgram = "menu";
// No picture file can be longer: a header, a length of at most 65535 and one end byte.
constexpr std::uintmax_t kLongestPictureFile = 7 + 65535 + 1;

std::optional<std::vector<std::uint8_t>> read_small_regular_file(
    const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kLongestPictureFile) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  return bytes;
}

std::string_view trim_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

Console::Console(Backend& backend, KeySource& keys, EventSink& events,
                 std::filesystem::path data_dir)
    : backend_(backend), keys_(keys), events_(events), data_dir_(std::move(data_dir)) {
  backend_.show_screen(screen_);
}

void Console::set_screen() {
  screen_.clear();
  grid_.home();
  grid_.set_cursor_shown(false);
  backend_.cursor_moved(grid_.row(), grid_.col(), grid_.cursor_shown());
}

void Console::clear_screen() {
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

bool Console::load_picture(std::string_view file_name) {
  const auto path = find_file_ignoring_case(data_dir_, file_name);
  if (!path) {
    events_.picture(file_name, PictureEvent::Missing);
    return false;
  }
  const auto file = read_small_regular_file(*path);
  const auto picture = file ? decode_picture(*file) : std::nullopt;
  if (!picture) {
    events_.picture(file_name, PictureEvent::Unreadable);
    return false;
  }
  screen_.copy_from(*picture);
  events_.picture(file_name, PictureEvent::Loaded);
  return true;
}

std::string Console::poll_key() { return keys_.next_key(); }

std::string Console::read_line(std::string_view prompt) {
  print_text(prompt, false);
  return read_typed_line();
}

std::string Console::input_answer(std::string_view prompt) {
  print_text(prompt, false);
  print_text("? ", false);
  return std::string(trim_blanks(read_typed_line()));
}

std::string Console::read_typed_line() {
  const bool was_shown = grid_.cursor_shown();
  show_cursor();
  std::string line;
  for (;;) {
    const std::string key = poll_key();
    if (key.empty()) {
      idle();
      continue;
    }
    if (key.size() != 1) continue;  // extended keys do nothing here
    const char c = key[0];
    if (c == kKeyEscape) run_program(kMenuProgram);
    if (c == kKeyEnter) break;
    if (c == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        print_text(std::string{kStepLeft, ' ', kStepLeft}, false);
      }
      continue;
    }
    // Other control codes would beep or move the cursor when echoed: not typeable.
    if (static_cast<unsigned char>(c) < 32 || c == 127) continue;
    if (line.size() >= kMaxLineLength) continue;
    line.push_back(c);
    print_text(key, false);
  }
  grid_.set_cursor_shown(was_shown);
  print_text("", true);
  return line;
}

void Console::beep() { backend_.beep(); }

double Console::timer_seconds() { return backend_.timer_seconds(); }

double Console::random_unit() { return rng_.next_unit(); }

void Console::reseed(double seed) { rng_.reseed(seed); }

void Console::run_program(std::string_view name) {
  throw ProgramExit{ProgramExit::Kind::RunProgram, std::string(name)};
}

void Console::restart_program() { throw ProgramExit{ProgramExit::Kind::Restart, {}}; }

void Console::idle() { backend_.idle(); }

void Console::present() { backend_.present(); }

void Console::reset() {
  screen_.clear();
  grid_.home();
  grid_.set_cursor_shown(false);
  pen_ = Pen{};
  rng_ = Rng{};
  backend_.cursor_moved(grid_.row(), grid_.col(), grid_.cursor_shown());
}

}  // namespace rt
