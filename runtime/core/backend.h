// What differs between the window and the headless mode: how time passes, how notes
// sound and how the screen is shown. The Console owns the rest; keys come from a
// KeySource, and what only a headless driver follows goes to an EventSink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/music_macro.h"
#include "runtime/core/screen.h"

namespace rt {

// How a drill's run ends; thrown from deep inside a run and caught by main, so that
// leaving for another program unwinds every routine cleanly.
struct ProgramExit {
  enum class Kind {
    RunProgram,  // hand over to `program` (the lesson menu)
    Restart,     // the same drill again from its first step
    Quit,        // window closed, SIGTERM, or the `quit` script command
  };
  Kind kind;
  std::string program;
};

enum class PictureEvent { Loaded, Missing, Unreadable };

// How a warning puts a picture that could not be shown: "is missing", "is not a picture file".
// The timer's day: timer_seconds runs from 0 up to this and starts again at midnight.
constexpr double kSecondsPerDay = 86400.0;

constexpr std::string_view picture_problem(PictureEvent event) {
  return event == PictureEvent::Missing ? "is missing" : "is not a picture file";
}

// The events a headless driver follows; a window shows them or lets them pass.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void picture(std::string_view name, PictureEvent event) = 0;
  virtual void note(const Note& note) = 0;
  virtual void restart() = 0;
  virtual void run(std::string_view program) = 0;  // the hand-over to another program
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The screen this backend shows, given once by its console before any other call; it
  // outlives the backend's use of it.
  virtual void show_screen(const Screen& screen) = 0;
  virtual double timer_seconds() = 0;  // seconds since midnight, wraps to 0
  virtual void idle() = 0;             // pump events, present if changed, rest briefly
  virtual void present() = 0;          // show the screen now (one display frame)
  virtual void play_notes(const std::vector<Note>& notes,
                          bool background) = 0;  // blocks unless background
  virtual void beep() = 0;
  virtual void cursor_moved(int row, int col, bool shown) = 0;  // window draws its blinking cursor
};

}  // namespace rt
