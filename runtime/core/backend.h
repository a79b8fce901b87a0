// What differs between the window and the headless mode: how time passes, how notes
// sound, how the screen is shown and what speaks. The Console owns the rest; keys come from a
// KeySource, and what only a headless driver follows goes to an EventSink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/lesson_record.h"
#include "runtime/core/music_macro.h"
#include "runtime/core/screen.h"
#include "runtime/core/speech.h"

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
  std::vector<std::string> arguments = {};  // options for it, e.g. {"--bank", "FILE"}
};

enum class PictureEvent { Loaded, Missing, Unreadable };

// The timer's day: timer_seconds runs from 0 up to this and starts again at midnight.
constexpr double kSecondsPerDay = 86400.0;

// The line that tells why a picture could not be shown and where it was looked for.
inline std::string picture_warning(std::string_view name, std::string_view why) {
  return "the picture " + std::string(name) + " cannot be shown: " + std::string(why);
}

// The events a headless driver follows; a window shows them or lets them pass.
class EventSink {
 public:
  virtual ~EventSink() = default;
  // why: "" when loaded, else the reason and the place ("not found in /usr/share/...").
  virtual void picture(std::string_view name, PictureEvent event, std::string_view why) = 0;
  virtual void restart() = 0;
  virtual void run(std::string_view program) = 0;  // the hand-over to another program
  // A lesson's results, for a front end that hands them on; the others let them pass.
  virtual void answer_given(const GivenAnswer&) {}
  virtual void lesson_scored(const LessonScore&) {}
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The screen this backend shows, given once by its console before any other call; it
  // outlives the backend's use of it.
  virtual void show_screen(const Screen& screen) = 0;
  virtual double timer_seconds() = 0;  // seconds since midnight, wraps to 0
  virtual void idle() = 0;             // pump events, present if changed, rest briefly
  // The same for a loop that waits for the clock, which has `seconds` still to wait: a
  // backend that can sleeps until then (or an event), not in short steps.
  virtual void idle_for(double seconds) {
    static_cast<void>(seconds);
    idle();
  }
  virtual void present() = 0;  // show the screen now (one display frame)
  virtual void play_notes(const std::vector<Note>& notes,
                          bool background) = 0;  // blocks unless background
  virtual void beep() = 0;
  virtual void cursor_moved(int row, int col, bool shown) = 0;  // window draws its blinking cursor
  virtual Speech& speech() = 0;  // what reads the lesson's texts aloud
};

}  // namespace rt
