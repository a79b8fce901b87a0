/*
 * Each event is built as text in pending_ and handed whole to the stream by put_lines, which
 * empties the buffer and throws EventsLost once the stream has failed. Single events go through
 * line; the notes of a tune are appended one after another first, so that they leave in one write.
 */
#include "runtime/headless/event_log.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "runtime/core/event_word.h"
#include "runtime/core/messages.h"

namespace rt {
namespace {

// Seconds as a short decimal: at most four places, no trailing zeros ("0.0667", "0.5", "2").
std::string compact_seconds(double seconds) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", seconds);
  std::string text(buffer);
  while (!text.empty() && text.back() == '0') text.pop_back();
  // 10 prints as "10.0000": the loop above stops at the point, so the zero before it is kept and
  // "10" is left.
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A tiny negative such as -0.00001 prints as "-0.0000" and is trimmed down to "-0".
  if (text == "-0") text = "0";
  return text;
}

std::string_view picture_outcome(PictureEvent event) {
  switch (event) {
    case PictureEvent::Loaded:
      return "loaded";
    case PictureEvent::Missing:
      return "missing";
    case PictureEvent::Unreadable:
      break;
  }
  return "unreadable";
}

}  // namespace

void EventLog::line(std::string_view text) {
  pending_.assign(text);
  pending_ += '\n';
  put_lines();
}

void EventLog::put_lines() {
  // Cleared so that a number left by some earlier call is not thrown as the reason for this
  // failure.
  errno = 0;
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  // Emptied before the check, so lines of a failed write are not sent again with a later event.
  pending_.clear();
  if (flush_each_event_) out_.flush();
  if (!out_) throw EventsLost{errno};
}

void EventLog::flush() {
  errno = 0;
  out_.flush();
  if (!out_) throw EventsLost{errno};
}

void EventLog::tell(std::string_view text) const { rt::tell(program_name_, text); }

void EventLog::picture(std::string_view name, PictureEvent event, std::string_view why) {
  std::string text = "picture ";
  text += name;
  text += ' ';
  text += picture_outcome(event);
  line(text);
  // The drill goes on with a black picture area; whoever runs it is told why, as in a window.
  picture_warnings_.tell_once(name, event, why);
}

void EventLog::notes(const std::vector<Note>& tune) {
  for (const Note& each : tune) append_note(each);
  if (!pending_.empty()) put_lines();
}

void EventLog::append_note(const Note& note) {
  // An empty optional is unequal to any number, so the first note always fills the text.
  if (last_note_seconds_ != note.seconds) {
    last_note_seconds_ = note.seconds;
    last_note_seconds_text_ = compact_seconds(note.seconds);
  }
  pending_ += "note ";
  pending_ += std::to_string(note.number);
  pending_ += ' ';
  pending_ += last_note_seconds_text_;
  pending_ += '\n';
}

void EventLog::restart() { line("restart"); }

void EventLog::say(std::string_view utf8_text) { line("say " + quoted_event_text(utf8_text)); }

void EventLog::run(std::string_view program) {
  std::string text = "run ";
  text += program;
  line(text);
}

}  // namespace rt
