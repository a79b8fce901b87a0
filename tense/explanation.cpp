// The explanation shown after a wrong tense choice: it names the helping verb and the
// tense that follows from it. It depends only on the record, never on the choice made.
#include <string>
#include <string_view>

#include "tense/tense_drill.h"

namespace tense {

namespace {

constexpr int kExplanationRow = 16;
constexpr char kOpenQuote = '`';
constexpr char kCloseQuote = '\'';

std::string in_quotes(std::string_view text) {
  return kOpenQuote + std::string(text) + kCloseQuote;
}

// The result begins with a blank, so the texts joined in front of it end without one.
std::string heading(Tense tense) { return tense_heading(tense); }

// Where the explanation's paragraph stands and how it is spaced; the rules differ.
struct ExplanationLayout {
  int left = 3;
  int width = 36;
  shell::Spacing spacing = shell::Spacing::Double;
};

struct Explanation {
  std::string text;
  ExplanationLayout layout;
};

// Builds the text as a quoted head, the word that shows the tense, and a body that begins with a
// blank. For "has stopped" the head is "Has" and the text reads: `Has' is in the present tense, so
// `has stopped' is in the present perfect tense. A head left empty by the switch means that no
// rule fitted.
Explanation explanation_of(const SentenceRecord& record) {
  const std::string_view verb = record.verb;
  const std::string quoted_verb = in_quotes(verb);
  std::string head;
  std::string body;
  ExplanationLayout layout;

  switch (record.tense) {
    case Tense::Present:
    case Tense::Past:
      head = verb;
      body = " has no auxiliary and the action is in the" + std::string(tense_name(record.tense)) +
             " so the verb is in the" + heading(record.tense) + ".";
      break;
    case Tense::Future:
      if (verb.starts_with("will")) {
        head = "Will";
      } else if (verb.starts_with("shall")) {
        head = "Shall";
        layout.left = 4;
      }
      // Body and spacing change only when a helping verb was found, so the fallback below keeps
      // the default layout.
      if (!head.empty()) {
        body = " indicates the" + heading(Tense::Future) + " and the verb, " + quoted_verb +
               " has no other auxiliary; it is in the" + heading(Tense::Future) + ".";
        layout.spacing = shell::Spacing::Single;
      }
      break;
    case Tense::PresentPerfect:
      if (verb.starts_with("have")) {
        head = "Have";
      } else if (verb.starts_with("has")) {
        head = "Has";
      }
      if (!head.empty()) {
        body = " is in the" + heading(Tense::Present) + ", so " + quoted_verb + " is in the" +
               heading(Tense::PresentPerfect) + ".";
        layout.width = 33;
        layout.left = 6;
      }
      break;
    case Tense::PastPerfect:
      // Set without looking at the verb, so a past perfect record never reaches the fallback.
      head = "Had";
      body = " is in the" + heading(Tense::Past) + ", so the verb is in the" +
             heading(Tense::PastPerfect) + ".";
      break;
    case Tense::FuturePerfect:
      // Only the first helping verb is tested; the tense of the record supplies the "have" of the
      // head.
      if (verb.starts_with("will")) {
        head = "Will have";
      } else if (verb.starts_with("shall")) {
        head = "Shall have";
      }
      if (!head.empty()) {
        body = " is in the" + heading(Tense::Future) + "; " + quoted_verb + " is in the" +
               heading(Tense::FuturePerfect) + ".";
        layout.width = 32;
        layout.left = 6;
      }
      break;
  }

  // A verb no rule fits (the built-in bank has none) is still named with its tense.
  if (head.empty()) {
    // A future record with the verb "is going to rain" comes here and gives: `is going to rain' is
    // in the future tense.
    head = verb;
    body = " is in the" + heading(record.tense) + ".";
  }
  return {in_quotes(head) + body, layout};
}

}  // namespace

// Takes the text from the same function as explain_tense, so the wording returned here is the
// wording shown and read aloud.
std::string compose_explanation(const SentenceRecord& record) {
  return explanation_of(record).text;
}

void TenseDrill::explain_tense(const SentenceRecord& record) {
  const Explanation explanation = explanation_of(record);
  print_paragraph({.text = explanation.text,
                   .row = kExplanationRow,
                   .left = explanation.layout.left,
                   .width = explanation.layout.width,
                   .spacing = explanation.layout.spacing});
  con_.read_aloud().more(explanation.text);
}

}  // namespace tense
