// The headless mode's events: one line each on the event stream. A driver that follows
// the stream sees each event as it happens: each is flushed at once. Events that go to a
// file are flushed only where the run may wait for its driver (see flush), so that a
// lesson takes a few writes, not one an event. Lines that happen together (the notes of
// one tune) always go in one piece.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/backend.h"
#include "runtime/core/picture_warnings.h"

namespace rt {

// An event that could not be written: the driver would miss it, so the run ends.
struct EventsLost {
  int error_number;  // errno of the failed write, or 0 when none was told
};

class EventLog final : public EventSink {
 public:
  // program_name begins each line this log tells on standard error.
  EventLog(std::ostream& out, std::string program_name)
      : out_(out), program_name_(program_name), picture_warnings_(std::move(program_name)) {}

  void line(std::string_view text);  // one event: "ready", "beep", ...; throws EventsLost
  // Each event flushed as it happens (the default), or only where flush is called.
  void set_flush_each_event(bool each) { flush_each_event_ = each; }
  // Writes out the events so far: before a read of the script that may wait, before a dump
  // and at the end of the run. Throws EventsLost.
  void flush();
  void tell(std::string_view text) const;  // one line on standard error, not an event

  void picture(std::string_view name, PictureEvent event, std::string_view why) override;
  void notes(const std::vector<Note>& tune);  // a `note` line each, in one piece
  void restart() override;
  void run(std::string_view program) override;
  void say(std::string_view utf8_text);  // `say "TEXT"`: what would be read aloud

 private:
  void put_lines();  // puts pending_ whole into the stream and empties it; throws EventsLost
  void append_note(const Note& note);

  std::ostream& out_;
  std::string program_name_;
  bool flush_each_event_ = true;
  std::string pending_;  // the lines of the write under way, their memory kept for the next
  PictureWarnings picture_warnings_;
  // The length of the note before and its text: a tune's notes are mostly of one length,
  // and printing a decimal is dear.
  std::optional<double> last_note_seconds_;
  std::string last_note_seconds_text_;
};

}  // namespace rt
