// The page around the module, one call each: its steady clock and address, the canvas the
// screen is shown on, the rest between two polls, the full screen, Web Audio for the notes
// and the browser's speech synthesis for reading aloud.
// Only the browser build has these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/display/scaling.h"
#include "runtime/display/sharp_scaler.h"

namespace rt::page {

double now_ms();  // a steady clock, for rests and tunes
// ?NAME=VALUE of the page's address. Longer values are refused whole rather than cut: a cut
// value could read as another.
constexpr int kLongestAddressValueBytes = 255;
struct AddressValue {
  std::optional<std::string> text;
  bool too_long = false;
};
AddressValue address_value(const char* name);
std::string program_attribute();  // the page's data-program, "" if none

Size screen_area_px();  // where the screen may go, in device pixels
bool take_resized();    // the screen area changed size since the last call
// Draws the changed area of the 320x200 RGBA frame on a canvas of canvas_px shown at shown_px.
void show_frame(const std::uint8_t* rgba, SourceArea changed, Size canvas_px, Rect shown_px);
// How the page blinks the cursor on its own: restart starts it lit; after blinks it rests lit.
struct CursorBlink {
  bool restart = false;
  double half_ms = 0;
  int blinks = 0;
};
// The text cursor over the canvas: the cell's pixels from a 320x200 RGBA frame, or hidden
// for an empty cell.
void show_cursor(const std::uint8_t* rgba, SourceArea cell, Rect shown_px, CursorBlink blink);
void announce(const std::string& utf8);  // the screen's new text, for a screen reader
// The program's title as the document's, and its line of keys on the hint bar (none: the
// bar keeps its keys). A fault told on the bar stays there, before the keys.
void show_program(const std::string& title, const std::optional<std::string>& hint);
void tell_on_hint_bar(const std::string& line);  // a fault of the page, in one line
void mark_first_frame();   // a performance mark, "first-frame", for the benchmark
void install();            // takes the page's elements; once, before anything else
void toggle_fullscreen();  // only from a key or click handler: browsers ask for a gesture

void rest_ms(double longest_ms);               // yields to the browser; ended early by end_rest
void end_rest();                               // a key came: the current rest ends at once
std::optional<std::string> take_typed_text();  // the on-screen keyboard's oldest text

void start_audio();     // creates or resumes the audio context; on a gesture
double audio_time_s();  // the audio context's clock; negative while there is none
void schedule_tone(double frequency_hz, double start_s, double length_s);  // a square wave
void set_audio_muted(bool muted);
void suspend_audio_at(double end_s);  // silent from then on: the context may sleep

bool say(const std::string& utf8_text);  // queued after what is being said; false: no speech
void stop_speech();
bool speaking();

}  // namespace rt::page
