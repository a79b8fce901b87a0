#include "runtime/window/sdl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/core/messages.h"
#include "runtime/core/suite_icon.h"
#include "runtime/core/time_of_day.h"
#include "runtime/display/live_display.h"
#include "runtime/display/scaling.h"
#include "runtime/window/desktop_speech.h"
#include "runtime/window/display_answer.h"
#include "runtime/window/sdl_audio.h"
#include "runtime/window/sdl_keys.h"
#include "runtime/window/startup_signals.h"
#include "runtime/window/window_painter.h"
#include "runtime/window/x11_desktop.h"
#include "runtime/window/x11_display_loss.h"
#include "runtime/window/x11_window_watch.h"

namespace rt {
namespace {

// A rest lasts until an event comes or the next thing is due: the cursor's blink, the end
// of a timed wait or of a blocking tune, the next text to read aloud. A loop that waits
// for the clock without saying how long rests in short steps, so that its time ends
// when it should.
constexpr Uint64 kTimedRestMs = 2;
constexpr Uint64 kFrameMs = 16;  // one display frame at 60 Hz
constexpr auto kCursorBlinkTicksMs = static_cast<Uint64>(kCursorBlinkMs);
constexpr int kWindowIconPx = 32;  // the desktop's 32-pixel icon, drawn for that size

constexpr std::chrono::seconds kOpenTimeout{5};  // for the display to let a window open

// An environment variable that is set and not empty ("DISPLAY=" is no display).
bool is_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

class SdlBackend final : public WindowBackend {
 public:
  explicit SdlBackend(const WindowOptions& options) : options_(options) {}
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;
  ~SdlBackend() override;

  bool open(std::string& error);

  void show_screen(const Screen& screen) override { last_screen_ = &screen; }
  double timer_seconds() override { return local_seconds_since_midnight(); }
  std::string next_key() override;
  void idle() override;
  void idle_for(double seconds) override;
  void present() override;
  void play_notes(const std::vector<Note>& notes, bool background) override;
  void beep() override { play_notes({kBeepNote}, true); }
  void cursor_moved(int row, int col, bool shown) override;
  void hand_over(std::string_view program_name, std::string_view title) override;
  Speech& speech() override { return speech_; }
  char number_row_digit() const override { return last_key_digit_; }

 private:
  bool open_window(std::string& error);
  void pump_events();
  void on_key_down(const SDL_KeyboardEvent& key);
  void on_text(const char* utf8);
  void queue_key(std::string key, char digit = 0);
  void stop_if_quitting() const;

  bool cursor_lit() const;
  TextCursor cursor_now() const;
  bool needs_drawing(const Screen& screen) const;
  void draw(const Screen& screen);
  // A rest with `due_ms` until the caller's next moment, or none: then until an event.
  void rest_until_due(std::optional<Uint64> due_ms);
  std::optional<Uint64> next_due_ms(std::optional<Uint64> due_ms) const;
  void rest(std::optional<Uint64> longest_ms);
  void toggle_fullscreen();
  void toggle_sound();
  void set_window_icon();

  // Declared first, so SDL shuts down after every member below has let go of it.
  struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    // With its window destroyed from outside, SDL's own shutdown would end in Xlib's
    // error exit (requests still on their way to the window): the process ends without.
    // The sound device is left to the process's end (see AudioOutput), so SDL's audio too.
    ~SdlSession() {
      if (!x11_window_lost()) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
  } session_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  WindowPainter painter_{options_};

  const Screen* last_screen_ = nullptr;  // the console's screen, given once
  Uint64 last_present_ms_ = 0;
  bool read_keys_since_rest_ = false;  // the loop resting now is one that reads keys

  int cursor_row_ = 1;
  int cursor_col_ = 1;
  bool cursor_shown_ = false;
  Uint64 cursor_since_ms_ = 0;

  // A key waiting to be read, with the digit of the number-row key that typed it, or 0.
  struct TypedKey {
    std::string text;
    char digit = 0;
  };
  std::deque<TypedKey> keys_;
  char last_key_digit_ = 0;    // of the key next_key returned last
  char pressed_digit_ = 0;     // of the key press whose text comes next
  bool swallow_text_ = false;  // the text a window key may bring after its key press
  bool quitting_ = false;
  bool covering_display_ = false;  // full screen made by hand, with no window manager
  SDL_Rect windowed_place_{};      // where the window was before that

  AudioOutput audio_;
  bool sound_on_ = false;
  bool audio_failed_ = false;
  DesktopSpeech speech_{options_.program_name};
};

SdlBackend::~SdlBackend() {
  painter_.detach();  // its own connection to the display, done with the window first
  if (window_ != nullptr && !x11_window_lost()) SDL_DestroyWindow(window_);
}

bool SdlBackend::open(std::string& error) {
  // The desktop matches the window to its entry by the window's class (X11) or app ID
  // (Wayland); SDL reads them from the environment only. One set by the user still wins.
  setenv("SDL_VIDEO_X11_WMCLASS", DRILLS_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", DRILLS_APP_ID, 0);
  // Keep the desktop's compositor on for a windowed drill.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Only drivers that show the window to someone: SDL's invisible fallbacks would leave
  // the drill running where nobody sees it. SDL_VIDEODRIVER, when set, still decides.
  std::string drivers;
  if (is_set("DISPLAY")) drivers += "x11,";
  if (is_set("WAYLAND_DISPLAY")) drivers += "wayland,";
  if (drivers.empty() && !is_set("SDL_VIDEODRIVER")) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  if (!drivers.empty()) drivers.pop_back();  // the last comma
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  end_at_once_on_signals();

  // A display may take the connection and never answer: it is asked aside first, and
  // given up after a while. The window itself opens here, on the thread that draws in it.
  if (!display_answers_within(kOpenTimeout, error)) return false;
  if (!open_window(error)) return false;
  tell_of_display_loss_as(options_.program_name);
  signals_close_the_window();
  if (options_.fullscreen) toggle_fullscreen();
  SDL_StartTextInput();
  if (!options_.mute) toggle_sound();
  speech_.set_muted(!sound_on_);
  return true;
}

// SDL's video and the window itself: everything that waits for the display's answers.
bool SdlBackend::open_window(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // On X11 the window's own shared-memory image takes small updates cheaply; drawing it
  // through a GPU texture would redraw the whole window for each blink of the cursor.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Rect usable{0, 0, 1024, 768};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  const Size size = initial_window_size({usable.w, usable.h}, options_.square_pixels);
  // Full screen, when asked for, comes once the window is there, the way Alt+Enter does
  // it: with or without a window manager.
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.w, size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  set_window_icon();
  // Never smaller than the screen, unless the display itself is.
  const Size shown = shown_screen_size(options_.square_pixels);
  SDL_SetWindowMinimumSize(window_, std::min(shown.w, size.w), std::min(shown.h, size.h));

  watch_x11_window(window_);
  return painter_.attach(window_, error);
}

// --- events and keys ---

void SdlBackend::pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        quitting_ = true;
        break;
      case SDL_KEYDOWN:
        on_key_down(event.key);
        break;
      case SDL_TEXTINPUT:
        on_text(event.text.text);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          // Each of these may leave the window without its picture.
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            painter_.invalidate();
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

void SdlBackend::on_key_down(const SDL_KeyboardEvent& key) {
  swallow_text_ = false;
  pressed_digit_ = rt::number_row_digit(key.keysym.scancode);
  const WindowHotkey hotkey = window_hotkey(key.keysym.sym, key.keysym.mod);
  if (hotkey != WindowHotkey::None) {
    if (key.repeat == 0) {
      if (hotkey == WindowHotkey::ToggleFullscreen) toggle_fullscreen();
      if (hotkey == WindowHotkey::ToggleSound) toggle_sound();
    }
    swallow_text_ = true;
    return;
  }
  if (auto text = key_text_for_press(key.keysym.sym, key.keysym.mod)) queue_key(std::move(*text));
}

void SdlBackend::on_text(const char* utf8) {
  if (swallow_text_) {
    swallow_text_ = false;
    return;
  }
  // The text of a key press comes after the press itself.
  for (char byte : bytes_from_typed_text(utf8)) queue_key(std::string(1, byte), pressed_digit_);
  pressed_digit_ = 0;
}

void SdlBackend::queue_key(std::string key, char digit) {
  if (keys_.size() < kTypeAheadKeys) keys_.push_back({std::move(key), digit});
}

void SdlBackend::stop_if_quitting() const {
  // A window destroyed from outside is closed all the same.
  if (quitting_ || x11_window_lost()) throw ProgramExit{ProgramExit::Kind::Quit, {}};
}

// --- the console's calls ---

std::string SdlBackend::next_key() {
  const Screen& screen = *last_screen_;
  read_keys_since_rest_ = true;
  pump_events();
  stop_if_quitting();
  // A loop that only polls still sees its screen, at most once a frame.
  if (needs_drawing(screen) && SDL_GetTicks64() - last_present_ms_ >= kFrameMs) draw(screen);
  last_key_digit_ = 0;
  if (keys_.empty()) return "";
  TypedKey key = std::move(keys_.front());
  keys_.pop_front();
  last_key_digit_ = key.digit;
  return std::move(key.text);
}

void SdlBackend::idle() {
  // A loop that reads keys waits for them; one that waits for the clock, with no word of
  // how long, looks again soon.
  rest_until_due(read_keys_since_rest_ ? std::nullopt : std::optional<Uint64>(kTimedRestMs));
}

void SdlBackend::idle_for(double seconds) {
  // Rounded up, so the clock has moved on when the loop looks at it.
  const double ms = std::ceil(std::max(seconds, 0.0) * 1000.0);
  rest_until_due(static_cast<Uint64>(std::min(ms, static_cast<double>(kSecondsPerDay) * 1000.0)));
}

void SdlBackend::rest_until_due(std::optional<Uint64> due_ms) {
  const Screen& screen = *last_screen_;
  speech_.advance();
  pump_events();
  stop_if_quitting();
  if (needs_drawing(screen)) draw(screen);
  const bool reading_keys = read_keys_since_rest_;
  read_keys_since_rest_ = false;
  if (reading_keys && !keys_.empty()) return;  // keys came in this step: read them at once
  rest(next_due_ms(due_ms));
}

// The time to the first thing due: the caller's, the cursor's next change, the next text
// to read aloud; none when nothing is.
std::optional<Uint64> SdlBackend::next_due_ms(std::optional<Uint64> due_ms) const {
  const auto sooner = [&](Uint64 ms) { due_ms = due_ms ? std::min(*due_ms, ms) : ms; };
  if (cursor_shown_) {
    // Until the cursor's blink changes, and not a moment less.
    const Uint64 since = SDL_GetTicks64() - cursor_since_ms_;
    sooner(kCursorBlinkTicksMs - since % kCursorBlinkTicksMs);
  }
  if (const auto speech_ms = speech_.next_due_ms()) sooner(*speech_ms);
  if (const auto audio_ms = audio_.ms_until_drained()) sooner(std::max<Uint64>(*audio_ms, 1));
  return due_ms;
}

// Sleeps until a window event (a key, an expose, a close) or a signal comes, or for at
// most longest_ms (none: no limit); the event stays queued for pump_events.
void SdlBackend::rest(std::optional<Uint64> longest_ms) {
  // An event SDL queued itself since the last pump (a window change it made) wakes no
  // connection: it is read at once, never left waiting for the next blink or key.
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return;
  audio_.pause_if_drained();
  const int timeout_ms = longest_ms ? static_cast<int>(std::min<Uint64>(*longest_ms, INT_MAX)) : -1;
  if (!wait_for_x11_events(window_, timeout_ms)) SDL_WaitEventTimeout(nullptr, timeout_ms);
}

void SdlBackend::present() {
  const Screen& screen = *last_screen_;
  pump_events();
  // An animation made of frames must not hold up a close until it ends.
  stop_if_quitting();
  const Uint64 previous = last_present_ms_;
  draw(screen);
  // One display frame per call, even where presenting does not wait for the display.
  const Uint64 elapsed = SDL_GetTicks64() - previous;
  if (elapsed < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - elapsed));
}

void SdlBackend::play_notes(const std::vector<Note>& notes, bool background) {
  stop_if_quitting();
  const TuneEnd end = audio_.append(notes);
  if (background) return;
  // Wait for the samples to play, staying responsive: keys queue up, the window redraws
  // and closing it still ends the program at once.
  while (!audio_.has_played(end)) {
    pump_events();
    stop_if_quitting();
    if (last_screen_ != nullptr && needs_drawing(*last_screen_)) draw(*last_screen_);
    // At least a millisecond: a device may report the end a buffer after it is due.
    rest(next_due_ms(std::max<Uint64>(audio_.ms_until_played(end), 1)));
  }
}

void SdlBackend::cursor_moved(int row, int col, bool shown) {
  cursor_row_ = row;
  cursor_col_ = col;
  cursor_shown_ = shown;
  cursor_since_ms_ = SDL_GetTicks64();  // a moved cursor shows at once, then blinks
}

// --- drawing ---

bool SdlBackend::cursor_lit() const {
  return cursor_shown_ && ((SDL_GetTicks64() - cursor_since_ms_) / kCursorBlinkTicksMs) % 2 == 0;
}

TextCursor SdlBackend::cursor_now() const { return {cursor_row_, cursor_col_, cursor_lit()}; }

bool SdlBackend::needs_drawing(const Screen& screen) const {
  return !painter_.up_to_date(screen, cursor_now());
}

void SdlBackend::draw(const Screen& screen) {
  painter_.paint(screen, cursor_now());
  last_present_ms_ = SDL_GetTicks64();
}

void SdlBackend::hand_over(std::string_view program_name, std::string_view title) {
  options_.program_name = std::string(program_name);
  options_.title = std::string(title);
  speech_.rename(options_.program_name);
  tell_of_display_loss_as(options_.program_name);
  SDL_SetWindowTitle(window_, options_.title.c_str());
  pump_events();  // keys still on their way were typed for the program before
  keys_.clear();
  swallow_text_ = false;
  painter_.invalidate();  // the next screen is painted whole, whatever it holds
}

void SdlBackend::set_window_icon() {
  const auto icon = suite_icon(kWindowIconPx);
  if (!icon) return;
  std::vector<std::uint32_t> pixels = icon->argb;  // SDL reads from a writable buffer
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), icon->size_px, icon->size_px, 32,
      icon->size_px * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;  // a window without its icon still works
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlBackend::toggle_fullscreen() {
  painter_.invalidate();
  if (covering_display_) {
    covering_display_ = false;
    place_x11_window(window_, windowed_place_);
    return;
  }
  if (window_manager_does_fullscreen(window_)) {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // No window manager to do it: the window itself covers its display.
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
  covering_display_ =
      x11_window_place(window_, windowed_place_) && place_x11_window(window_, display);
}

void SdlBackend::toggle_sound() {
  sound_on_ = !sound_on_;
  if (sound_on_ && !audio_.is_open() && !audio_failed_) {
    std::string reason;
    if (!audio_.open(reason)) {
      audio_failed_ = true;
      tell(options_.program_name, "no sound (" + reason + ")");
    }
  }
  audio_.set_muted(!sound_on_);
  speech_.set_muted(!sound_on_);  // Mute silences the reading aloud too
}

}  // namespace

std::unique_ptr<WindowBackend> make_sdl_backend(const WindowOptions& options, std::string& error) {
  auto backend = std::make_unique<SdlBackend>(options);
  if (!backend->open(error)) return nullptr;
  return backend;
}

}  // namespace rt
