// What differs between the window and the headless mode: where keys come from, how
// time passes, how notes sound and how the screen is shown. The Console owns the rest.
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
    RunProgram,   // hand over to `program` (the lesson menu)
    Restart,      // the same drill again from its first step
    Quit,         // window closed, SIGTERM, or the `quit` script command
    EndOfScript,  // headless: a key was wanted and the script is used up
  };
  Kind kind;
  std::string program;
};

enum class PictureEvent { Loaded, Missing, Unreadable };

// How a warning puts a picture that could not be shown: "is missing", "is not a picture file".
constexpr std::string_view picture_problem(PictureEvent event) {
  return event == PictureEvent::Missing ? "is missing" : "is not a picture file";
}

class Backend {
 public:
  virtual ~Backend() = default;

  virtual double timer_seconds() = 0;  // seconds since midnight, wraps to 0
  virtual std::string next_key(
      const Screen& screen) = 0;                   // one queued key or ""; may throw ProgramExit
  virtual void idle(const Screen& screen) = 0;     // pump events, present if changed, rest briefly
  virtual void present(const Screen& screen) = 0;  // show the screen now (one display frame)
  virtual void play_notes(const std::vector<Note>& notes,
                          bool background) = 0;  // blocks unless background
  virtual void beep() = 0;
  virtual void cursor_moved(int row, int col, bool shown) = 0;  // window draws its blinking cursor

  // Things a script driver or a log may want to hear about.
  virtual void picture_loaded(std::string_view name, PictureEvent event) = 0;
  virtual void restarting() = 0;
  virtual void running_program(std::string_view name) = 0;
};

}  // namespace rt
