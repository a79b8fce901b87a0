#include "runtime/web/browser_backend.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "runtime/core/dump.h"
#include "runtime/core/time_of_day.h"
#include "runtime/display/live_display.h"
#include "runtime/display/scaling.h"
#include "runtime/display/sharp_scaler.h"
#include "runtime/display/window_frame.h"
#include "runtime/web/browser_keys.h"
#include "runtime/web/browser_page.h"
#include "runtime/web/page_files.h"
#include "runtime/web/page_texts.h"
#include "runtime/web/screen_reading.h"

namespace rt {
namespace {

constexpr double kIdleRestMs = 8;           // a rest in a timed pause
constexpr double kLongestKeyWaitMs = 1000;  // a rest while a key is awaited
constexpr double kWaitStepMs = 5;           // the step of a blocking tune's wait
constexpr double kFrameMs = 16;             // one display frame at 60 Hz
constexpr double kAudioLeadSeconds = 0.03;  // notes start this far ahead of the audio clock
constexpr double kMsPerSecond = 1000;
// About ten seconds of blinking with no key, then the cursor rests lit: each change of a
// blink costs the browser a frame in all its processes (a window's blink costs little).
constexpr int kBlinksBeforeRest = 19;

// 0xAARRGGBB words to the canvas's bytes R, G, B, A (the module's memory is little-endian).
std::uint32_t argb_to_rgba(std::uint32_t argb) {
  return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

class BrowserBackend final : public PageBackend {
 public:
  BrowserBackend(std::optional<double> clock_start_seconds, bool menu_in_page)
      : clock_start_seconds_(clock_start_seconds), menu_in_page_(menu_in_page) {}
  BrowserBackend(const BrowserBackend&) = delete;
  BrowserBackend& operator=(const BrowserBackend&) = delete;
  ~BrowserBackend() override;

  void open();

  void show_screen(const Screen& screen) override { screen_ = &screen; }
  double timer_seconds() override;
  std::string next_key() override;
  void idle() override;
  void present() override;
  void play_notes(const std::vector<Note>& notes, bool background) override;
  void beep() override { play_notes({kBeepNote}, true); }
  void cursor_moved(int row, int col, bool shown) override;
  void hand_over(std::string_view program_name, std::string_view title) override;
  Speech& speech() override { return speech_; }
  char number_row_digit() const override { return last_key_digit_; }

 private:
  // The browser's speech synthesis; silent while the page is muted.
  class PageSpeech final : public Speech {
   public:
    explicit PageSpeech(const bool& muted) : muted_(muted) {}
    bool say(std::string_view utf8_text) override {
      return muted_ || page::say(std::string(utf8_text));
    }
    void stop() override { page::stop_speech(); }
    bool speaking() override { return page::speaking(); }

   private:
    const bool& muted_;
  };

  static EM_BOOL on_key_down(int event_type, const EmscriptenKeyboardEvent* event, void* self);
  bool take_key_press(const EmscriptenKeyboardEvent& event);
  void take_typed_text();
  void queue_key(std::string key, char digit = 0);

  void refresh();  // draws when anything shown has changed
  void draw();
  void place_cursor(const Rect& shown);

  std::optional<double> clock_start_seconds_;
  bool menu_in_page_;  // whether a drill's Escape leads to the menu, for the hint bar
  std::optional<double> clock_anchor_ms_;  // when the started clock was first read

  std::vector<std::uint32_t> frame_ = std::vector<std::uint32_t>(kFramePixels, kOpaque);
  std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(kFramePixels, kOpaque);
  std::vector<std::uint32_t> shown_rgba_ = std::vector<std::uint32_t>(kFramePixels, kOpaque);
  const Screen* screen_ = nullptr;  // the console's, given before any other call
  std::uint64_t drawn_generation_ = 0;
  bool drawn_once_ = false;
  bool cursor_changed_ = true;  // moved, shown or hidden since it was last placed
  bool cursor_moved_ = true;    // its blink starts again, lit
  std::vector<std::uint32_t> lit_frame_ = std::vector<std::uint32_t>(kFramePixels, kOpaque);
  bool layout_changed_ = true;
  double last_draw_ms_ = 0;

  ScreenReading reading_;  // what a screen reader has been given of the screen
  int cursor_row_ = 1;
  int cursor_col_ = 1;
  bool cursor_shown_ = false;

  // A key waiting to be read, with the digit of the number-row key that typed it, or 0.
  struct TypedKey {
    std::string text;
    char digit = 0;
  };
  std::deque<TypedKey> keys_;
  char last_key_digit_ = 0;    // of the key next_key returned last
  bool awaiting_key_ = false;  // the last poll found no key: the next rest may be long

  bool muted_ = false;
  PageSpeech speech_{muted_};
  double tune_end_ms_ = 0;  // when the last queued note has played, on the steady clock
  double audio_end_s_ = 0;  // the same on the audio context's clock
};

BrowserBackend::~BrowserBackend() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void BrowserBackend::open() {
  page::install();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &on_key_down);
}

// --- keys ---

EM_BOOL BrowserBackend::on_key_down(int, const EmscriptenKeyboardEvent* event, void* self) {
  return static_cast<BrowserBackend*>(self)->take_key_press(*event) ? EM_TRUE : EM_FALSE;
}

// True when the browser's own action for the key is to be suppressed: the drill's keys.
bool BrowserBackend::take_key_press(const EmscriptenKeyboardEvent& event) {
  page::start_audio();  // a key press is the gesture a page needs before it may sound
  const BrowserModifiers modifiers{event.ctrlKey != 0, event.altKey != 0, event.metaKey != 0};
  switch (page_hotkey(event.key, modifiers)) {
    case PageHotkey::ToggleFullscreen:
      if (event.repeat == 0) page::toggle_fullscreen();
      return true;
    case PageHotkey::ToggleSound:
      if (event.repeat == 0) {
        muted_ = !muted_;
        page::set_audio_muted(muted_);
        if (muted_) speech_.stop();  // Mute silences the reading aloud too
      }
      return true;
    case PageHotkey::None:
      break;
  }
  if (!modifiers.ctrl && !modifiers.alt && !modifiers.meta && page::take_choose_key(event.key)) {
    return true;
  }
  auto text = key_text_for_browser_key(event.key, modifiers);
  if (!text) return false;
  queue_key(std::move(*text), number_row_digit_for_browser_code(event.code));
  page::end_rest();
  return !browser_keeps_action(event.key);
}

void BrowserBackend::take_typed_text() {
  while (const auto text = page::take_typed_text()) {
    for (std::string& key : keys_for_browser_text(*text)) queue_key(std::move(key));
  }
}

void BrowserBackend::queue_key(std::string key, char digit) {
  if (keys_.size() < kTypeAheadKeys) keys_.push_back({std::move(key), digit});
}

// --- the console's calls ---

double BrowserBackend::timer_seconds() {
  if (!clock_start_seconds_) return local_seconds_since_midnight();
  // A started clock reads its start exactly the first time, as the headless mode's does.
  const double now = page::now_ms();
  if (!clock_anchor_ms_) clock_anchor_ms_ = now;
  const double seconds = *clock_start_seconds_ + (now - *clock_anchor_ms_) / kMsPerSecond;
  return std::fmod(seconds, kSecondsPerDay);
}

std::string BrowserBackend::next_key() {
  // A chosen file takes over from whatever runs, as leaving does.
  if (auto chosen = page::take_chosen_file()) throw FileChosen{std::move(*chosen)};
  take_typed_text();
  // A loop that only polls still sees its screen, at most once a frame.
  if (page::now_ms() - last_draw_ms_ >= kFrameMs) refresh();
  awaiting_key_ = keys_.empty();
  last_key_digit_ = 0;
  if (keys_.empty()) return "";
  TypedKey key = std::move(keys_.front());
  keys_.pop_front();
  last_key_digit_ = key.digit;
  return std::move(key.text);
}

void BrowserBackend::idle() {
  refresh();
  // A screen reader reads what is new when the drill waits: a whole sentence, prompt or
  // correction, never a screen half drawn.
  if (awaiting_key_) {
    const std::string text = reading_.changed_text(screen_text(*screen_), cursor_row_);
    if (!text.empty()) page::announce(text);
  }
  // A drill that waits for a key sleeps until the key comes: the page blinks the cursor.
  const double rest_ms = awaiting_key_ ? kLongestKeyWaitMs : kIdleRestMs;
  awaiting_key_ = false;
  page::rest_ms(rest_ms);
}

void BrowserBackend::present() {
  const double previous = last_draw_ms_;
  draw();
  // One display frame per call, as in the window.
  const double elapsed = page::now_ms() - previous;
  if (elapsed < kFrameMs) page::rest_ms(kFrameMs - elapsed);
}

void BrowserBackend::play_notes(const std::vector<Note>& notes, bool background) {
  const double now_ms = page::now_ms();
  const double audio_now_s = page::audio_time_s();
  double start_ms = std::max(now_ms, tune_end_ms_);
  double start_s = std::max(audio_now_s + kAudioLeadSeconds, audio_end_s_);
  for (const Note& note : notes) {
    if (!(note.seconds > 0)) continue;
    if (note.frequency_hz > 0 && audio_now_s >= 0) {
      page::schedule_tone(note.frequency_hz, start_s, note.seconds);
    }
    start_ms += note.seconds * kMsPerSecond;
    start_s += note.seconds;
  }
  tune_end_ms_ = start_ms;
  if (audio_now_s >= 0) {
    audio_end_s_ = start_s;
    page::suspend_audio_at(audio_end_s_);
  }
  if (background) return;
  // Wait for the notes to play; keys queue up meanwhile and the screen stays current.
  while (page::now_ms() < tune_end_ms_) {
    refresh();
    page::rest_ms(std::min(kWaitStepMs, tune_end_ms_ - page::now_ms()));
  }
}

void BrowserBackend::cursor_moved(int row, int col, bool shown) {
  cursor_row_ = row;
  cursor_col_ = col;
  cursor_shown_ = shown;
  cursor_changed_ = true;
  cursor_moved_ = true;  // a moved cursor shows at once, then blinks
}

void BrowserBackend::hand_over(std::string_view program_name, std::string_view title) {
  const auto texts = page_texts(program_name, menu_in_page_);
  page::show_program(std::string(title),
                     texts ? std::optional<std::string>(texts->hint) : std::nullopt);
  page::rest_ms(0);  // keys still on their way were typed for the program before
  while (page::take_typed_text()) {
  }
  keys_.clear();
  layout_changed_ = true;      // the next screen is drawn whole, whatever it holds
  reading_ = ScreenReading{};  // and read whole
}

// --- drawing ---

void BrowserBackend::refresh() {
  if (page::take_resized()) layout_changed_ = true;
  if (!drawn_once_ || layout_changed_ || screen_->generation() != drawn_generation_ ||
      cursor_changed_) {
    draw();
  }
}

void BrowserBackend::draw() {
  const Screen& screen = *screen_;
  // The canvas holds the screen alone; the cursor lies over it, blinking by itself.
  paint_frame(screen, {cursor_row_, cursor_col_, false}, FramePixels(frame_.data(), kFramePixels));
  std::transform(frame_.begin(), frame_.end(), rgba_.begin(), argb_to_rgba);
  // After a resize the whole canvas is drawn again; otherwise only what changed.
  const bool whole = !drawn_once_ || layout_changed_;
  const SourceArea changed = whole ? kWholeScreen : changed_area(shown_rgba_, rgba_);
  const Size area = page::screen_area_px();
  if (!changed.empty() && area.w > 0 && area.h > 0) {  // a page with no room yet shows nothing
    const Rect shown = letterbox(area, false, false);
    page::show_frame(reinterpret_cast<const std::uint8_t*>(rgba_.data()), changed,
                     prescaled_size(shown), shown);
    shown_rgba_.swap(rgba_);
  }
  if (area.w > 0 && area.h > 0 && (cursor_changed_ || whole || !changed.empty())) {
    place_cursor(letterbox(area, false, false));
  }
  if (!drawn_once_) page::mark_first_frame();
  drawn_generation_ = screen.generation();
  drawn_once_ = true;
  layout_changed_ = false;
  last_draw_ms_ = page::now_ms();
}

// The cursor's pixels are those a lit cursor changes in the frame (shown_rgba_, just
// drawn): painted once with it and compared, so its look is the window's.
void BrowserBackend::place_cursor(const Rect& shown) {
  SourceArea cell{};
  if (cursor_shown_) {
    paint_frame(*screen_, {cursor_row_, cursor_col_, true},
                FramePixels(lit_frame_.data(), kFramePixels));
    std::transform(lit_frame_.begin(), lit_frame_.end(), lit_frame_.begin(), argb_to_rgba);
    cell = changed_area(shown_rgba_, lit_frame_);
  }
  page::show_cursor(reinterpret_cast<const std::uint8_t*>(lit_frame_.data()), cell, shown,
                    {cursor_moved_, kCursorBlinkMs, kBlinksBeforeRest});
  cursor_changed_ = false;
  cursor_moved_ = false;
}

}  // namespace

std::unique_ptr<PageBackend> make_browser_backend(std::optional<double> clock_start_seconds,
                                                  bool menu_in_page) {
  auto backend = std::make_unique<BrowserBackend>(clock_start_seconds, menu_in_page);
  backend->open();
  return backend;
}

}  // namespace rt
