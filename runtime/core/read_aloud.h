// What the read-aloud key says: the sentence the pupil works on, then what is asked of
// them now (a question, a correction, the paragraphs of a page). The lesson routines that
// show a text hand it over here as they show it, so a wrapped sentence is read whole.
// Read on its own (--read-aloud), each new text is said as it appears.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/speech.h"

namespace rt {

// A text of the screen (its one-byte codes) as it is said: UTF-8, control codes dropped,
// runs of blanks made one, and a spaced-out banner ("Y O U R   S C O R E") as its words
// ("Your score").
std::string speakable_text(std::string_view screen_text);

class ReadAloud {
 public:
  explicit ReadAloud(Speech& speech) : speech_(speech) {}

  void read_on_its_own(bool on) { on_its_own_ = on; }

  // Texts as the screen shows them; each replaces or extends what the key will say.
  void sentence(std::string_view text);   // a new sentence: what was asked about the old goes
  void question(std::string_view text);   // what is asked now, in place of what was
  void more(std::string_view text);       // more of what is asked: a page's next paragraph
  void clear_asked() { asked_.clear(); }  // a new page under the same heading
  void clear();                           // a cleared screen has nothing to read

  // The key: stops what is still being said, or says the sentence, then what is asked.
  // False when nothing here can speak (the key then beeps).
  bool key();
  void stop() { speech_.stop(); }

  // What the key says now, in order.
  std::vector<std::string> texts() const;

 private:
  void said_on_its_own(const std::string& text);

  Speech& speech_;
  bool on_its_own_ = false;
  // As the screen shows them: made speakable only when said, as most are never.
  std::string sentence_;
  std::vector<std::string> asked_;
};

}  // namespace rt
