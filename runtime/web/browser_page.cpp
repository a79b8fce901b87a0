/*
 * Carries calls between C++ and the page's browserPage object. The EM_JS functions take only
 * numbers and pointers, so the wrappers in rt::page flatten structs, turn bools into ints and pass
 * strings as end-terminated UTF-8. Text comes back through a fixed buffer and a length whose
 * negative values mean there is no text. Apart from those buffers the state lives on the page,
 * which install sets up before the other browserPage calls. Only rest_ms waits; the rest return
 * directly.
 */
#include "runtime/web/browser_page.h"

#include <emscripten.h>

#include <array>

#include "runtime/core/screen.h"
#include "runtime/display/square_synth.h"

// Each call is a line or two of JavaScript into browserPage (browser_page.js).
// The bodies are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(int, page_address_value, (const char* name, char* out, int out_bytes), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name));
  if (value === null) return -1;
  if (lengthBytesUTF8(value) >= out_bytes) return -2;
  return stringToUTF8(value, out, out_bytes);
});
// A page without the attribute gives an empty string and length 0, so the only negative answer is
// -2, for a value that does not fit with its end byte.
EM_JS(int, page_program_attribute, (char* out, int out_bytes), {
  var value = document.body.dataset.program || "";
  if (lengthBytesUTF8(value) >= out_bytes) return -2;
  return stringToUTF8(value, out, out_bytes);
});
EM_JS(void, page_install, (int width_px, int height_px),
      { browserPage.install(width_px, height_px); });
// The pointers arrive as byte addresses, while HEAP32 is indexed in 4-byte elements: address 1024
// is element 256, hence the shift by 2.
EM_JS(void, page_screen_area, (int* width_px, int* height_px), {
  var size = browserPage.screenArea();
  HEAP32[width_px >> 2] = size[0];
  HEAP32[height_px >> 2] = size[1];
});
// Reading clears the flag, so one resize is reported once, and several between two calls count as
// one. No page event can run between the read and the clearing.
EM_JS(int, page_take_resized, (), {
  var resized = browserPage.resized;
  browserPage.resized = false;
  return resized ? 1 : 0;
});
// The pixels cross as an address in the module's memory, not as a copy.
EM_JS(void, page_show_frame, (const void* rgba, int x_begin, int y_begin, int x_end, int y_end,
                             int canvas_w, int canvas_h, int x, int y, int w, int h), {
  browserPage.showFrame(rgba, [x_begin, y_begin, x_end, y_end], canvas_w, canvas_h, x, y, w, h);
});
EM_JS(void, page_show_cursor, (const void* rgba, int x_begin, int y_begin, int x_end, int y_end,
                              int x, int y, int w, int h, int restart, double blink_half_ms,
                              int blinks), {
  browserPage.showCursor(rgba, [x_begin, y_begin, x_end, y_end], x, y, w, h, !!restart,
                         blink_half_ms, blinks);
});
EM_JS(void, page_mark_first_frame, (), { performance.mark("first-frame"); });
// A null hint must stay null on the page: UTF8ToString would turn it into an empty string, and "no
// hint" could not be told from an empty one.
EM_JS(void, page_show_program, (const char* title, const char* hint), {
  browserPage.showProgram(UTF8ToString(title), hint ? UTF8ToString(hint) : null);
});
EM_JS(void, page_tell_on_hint_bar, (const char* line),
      { browserPage.tellOnHintBar(UTF8ToString(line)); });
EM_JS(void, page_announce, (const char* utf8), { browserPage.announce(UTF8ToString(utf8)); });
EM_JS(void, page_toggle_fullscreen, (), { browserPage.toggleFullscreen(); });
// The C++ call is suspended until the promise settles, and page events run meanwhile. State that
// their handlers touch may have changed when it returns.
EM_ASYNC_JS(void, page_rest_ms, (double longest_ms), { await browserPage.rest(longest_ms); });
EM_JS(void, page_end_rest, (), { browserPage.wake(); });
// Takes the oldest entry off the queue. An empty queue is -1, apart from an empty text, which is
// 0. Unlike an address value, text too long for the buffer is cut to fit, and what was cut is gone
// with the entry.
EM_JS(int, page_take_typed_text, (char* out, int out_bytes), {
  var typed = browserPage.typed;
  if (typed.length === 0) return -1;
  return stringToUTF8(typed.shift(), out, out_bytes);
});
EM_JS(void, page_start_audio, (), { browserPage.startAudio(); });
EM_JS(double, page_audio_time_s, (),
      { return browserPage.audio ? browserPage.audio.currentTime : -1; });
EM_JS(void, page_schedule_tone,
      (double frequency_hz, double start_s, double length_s, double ramp_s, double amplitude),
      { browserPage.scheduleTone(frequency_hz, start_s, length_s, ramp_s, amplitude); });
EM_JS(void, page_set_muted, (int muted, double ramp_s), { browserPage.setMuted(!!muted, ramp_s); });
EM_JS(void, page_suspend_audio_at, (double end_s), { browserPage.suspendAt(end_s); });
EM_JS(int, page_say, (const char* text), { return browserPage.say(UTF8ToString(text)) ? 1 : 0; });
EM_JS(void, page_stop_speech, (), { browserPage.stopSpeech(); });
EM_JS(int, page_speaking, (), { return browserPage.speaking() ? 1 : 0; });
// clang-format on

namespace rt::page {
namespace {

// 256 bytes in all: a value of 255 bytes fits with its end byte, one of 256 is refused.
constexpr int kLongestValueBytes = kLongestAddressValueBytes + 1;  // with its end byte
constexpr int kValueTooLong = -2;  // page_address_value's answer for a value that does not fit

// Length counts the bytes without the end byte. Zero is a real, empty text; only negative lengths
// become nothing.
std::optional<std::string> text_from(int length,
                                     const std::array<char, kLongestValueBytes>& buffer) {
  if (length < 0) return std::nullopt;
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

double now_ms() { return emscripten_get_now(); }

// Three outcomes stay apart: a missing name gives no text, a value too long gives no text with
// too_long set, and "?drill=" gives an empty text.
AddressValue address_value(const char* name) {
  std::array<char, kLongestValueBytes> buffer{};
  const int length = page_address_value(name, buffer.data(), kLongestValueBytes);
  return {text_from(length, buffer), length == kValueTooLong};
}

// An attribute too long for the buffer reads as an empty string, the same as none.
std::string program_attribute() {
  std::array<char, kLongestValueBytes> buffer{};
  return text_from(page_program_attribute(buffer.data(), kLongestValueBytes), buffer)
      .value_or(std::string{});
}

void install() { page_install(kScreenWidth, kScreenHeight); }

// The page writes straight into the two fields, so they must stay 32-bit ints.
Size screen_area_px() {
  Size size;
  page_screen_area(&size.w, &size.h);
  return size;
}

bool take_resized() { return page_take_resized() != 0; }

void show_frame(const std::uint8_t* rgba, SourceArea changed, Size canvas_px, Rect shown_px) {
  page_show_frame(rgba, changed.x_begin, changed.y_begin, changed.x_end, changed.y_end, canvas_px.w,
                  canvas_px.h, shown_px.x, shown_px.y, shown_px.w, shown_px.h);
}

void show_cursor(const std::uint8_t* rgba, SourceArea cell, Rect shown_px, CursorBlink blink) {
  page_show_cursor(rgba, cell.x_begin, cell.y_begin, cell.x_end, cell.y_end, shown_px.x, shown_px.y,
                   shown_px.w, shown_px.h, blink.restart ? 1 : 0, blink.half_ms, blink.blinks);
}

void announce(const std::string& utf8) { page_announce(utf8.c_str()); }

// The c_str pointers need to last only for the call, since the page decodes them into its own
// strings before it returns.
void show_program(const std::string& title, const std::optional<std::string>& hint) {
  page_show_program(title.c_str(), hint ? hint->c_str() : nullptr);
}

void tell_on_hint_bar(const std::string& line) { page_tell_on_hint_bar(line.c_str()); }

void mark_first_frame() { page_mark_first_frame(); }

void toggle_fullscreen() { page_toggle_fullscreen(); }

void rest_ms(double longest_ms) { page_rest_ms(longest_ms); }

void end_rest() { page_end_rest(); }

std::optional<std::string> take_typed_text() {
  std::array<char, kLongestValueBytes> buffer{};
  return text_from(page_take_typed_text(buffer.data(), kLongestValueBytes), buffer);
}

void start_audio() { page_start_audio(); }

double audio_time_s() { return page_audio_time_s(); }

// The ramp and amplitude come from the synthesizer's constants, so callers choose only pitch and
// timing. Times are in seconds, on the clock audio_time_s reads.
void schedule_tone(double frequency_hz, double start_s, double length_s) {
  page_schedule_tone(frequency_hz, start_s, length_s, kNoteRampSeconds, kSquareAmplitude);
}

// Muting is given the same ramp length as the notes.
void set_audio_muted(bool muted) { page_set_muted(muted ? 1 : 0, kNoteRampSeconds); }

void suspend_audio_at(double end_s) { page_suspend_audio_at(end_s); }

bool say(const std::string& utf8_text) { return page_say(utf8_text.c_str()) != 0; }

void stop_speech() { page_stop_speech(); }

bool speaking() { return page_speaking() != 0; }

}  // namespace rt::page
