#include "runtime/core/read_aloud.h"

#include <cctype>

#include "runtime/core/utf8.h"

namespace rt {
namespace {

bool is_control(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < ' ' || code == 127;
}

// The words of text, split at blanks, with whether a word is the first after a wider gap.
struct Word {
  std::string text;
  bool after_gap = false;  // two blanks or more before it
};

std::vector<Word> words_of(std::string_view text) {
  std::vector<Word> words;
  int blanks = 0;
  for (char c : text) {
    if (c == ' ') {
      ++blanks;
      continue;
    }
    if (words.empty() || blanks > 0) words.push_back({"", blanks > 1});
    words.back().text.push_back(c);
    blanks = 0;
  }
  return words;
}

// "I N S T R U C T I O N S": letters one by one, a wider gap between the words.
bool spaced_out(const std::vector<Word>& words) {
  if (words.size() < 2) return false;
  for (const Word& word : words) {
    if (word.text.size() != 1 || !std::isalpha(static_cast<unsigned char>(word.text[0]))) {
      return false;
    }
  }
  return true;
}

// The letters joined into words, as a sentence is written: "Your score".
std::string joined_letters(const std::vector<Word>& letters) {
  std::string text;
  for (const Word& letter : letters) {
    if (letter.after_gap) text.push_back(' ');
    const auto code = static_cast<unsigned char>(letter.text[0]);
    text.push_back(static_cast<char>(text.empty() ? std::toupper(code) : std::tolower(code)));
  }
  return text;
}

}  // namespace

std::string speakable_text(std::string_view screen_text) {
  std::string visible;
  for (char c : screen_text) {
    // <ENTER> is said as the key's name; `word' with a quote it stands for.
    if (is_control(c) || c == '<' || c == '>') continue;
    visible.push_back(c == '`' ? '\'' : c);
  }
  const std::vector<Word> words = words_of(visible);
  if (spaced_out(words)) return latin1_to_utf8(joined_letters(words));
  std::string text;
  for (const Word& word : words) {
    if (!text.empty()) text.push_back(' ');
    text += word.text;
  }
  return latin1_to_utf8(text);
}

void ReadAloud::sentence(std::string_view text) {
  sentence_ = text;
  asked_.clear();
  if (on_its_own_) {
    speech_.stop();  // the sentence before is no longer on the screen
    said_on_its_own(speakable_text(sentence_));
  }
}

void ReadAloud::question(std::string_view text) {
  asked_.clear();
  more(text);
}

void ReadAloud::more(std::string_view text) {
  if (on_its_own_) said_on_its_own(speakable_text(text));
  asked_.emplace_back(text);
}

void ReadAloud::clear() {
  sentence_.clear();
  asked_.clear();
}

bool ReadAloud::key() {
  if (speech_.speaking()) {
    speech_.stop();
    return true;
  }
  for (const std::string& text : texts()) {
    if (!speech_.say(text)) return false;
  }
  return true;
}

std::vector<std::string> ReadAloud::texts() const {
  std::vector<std::string> texts;
  const auto add = [&texts](std::string_view screen_text) {
    std::string spoken = speakable_text(screen_text);
    if (!spoken.empty()) texts.push_back(std::move(spoken));
  };
  add(sentence_);
  for (const std::string& text : asked_) add(text);
  return texts;
}

// Read on its own, a text that cannot be said is only missed: the pupil did not ask.
void ReadAloud::said_on_its_own(const std::string& text) {
  if (on_its_own_ && !text.empty()) static_cast<void>(speech_.say(text));
}

}  // namespace rt
