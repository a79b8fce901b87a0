// The explanation shown after a wrong tense choice: it names the helping verb and the
// tense that follows from it. It depends only on the record, never on the choice made.
#include <string>
#include <string_view>

#include "tense/tense_drill.h"

namespace tense {

namespace {
constexpr int kExplanationRow = 16;

bool starts_with(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

void TenseDrill::compose_explanation() {
  const SentenceRecord& record = current_record();
  const std::string& verb = record.verb;
  const std::string quoted_verb = open_quote + verb + close_quote;
  const int tense = record.tense_number;
  std::string head;
  std::string body;
  para_width = 36;
  para_left = 3;
  single_spaced = 0;

  switch (tense) {
    case 1:
    case 2:
      head = verb;
      body = " has no auxiliary and the action is in the" + tense_names[tense] +
             " so the verb is in the" + tense_headings[tense] + ".";
      break;
    case 3:
      if (starts_with(verb, "will")) {
        head = "Will";
      } else if (starts_with(verb, "shall")) {
        head = "Shall";
        para_left = 4;
      }
      if (!head.empty()) {
        body = " indicates the" + tense_headings[3] + " and the verb, " + quoted_verb +
               " has no other auxiliary; it is in the" + tense_headings[3] + ".";
        single_spaced = 1;
      }
      break;
    case 4:
      if (starts_with(verb, "have")) {
        head = "Have";
      } else if (starts_with(verb, "has")) {
        head = "Has";
      }
      if (!head.empty()) {
        body = " is in the" + tense_headings[1] + ", so " + quoted_verb + " is in the" +
               tense_headings[4] + ".";
        para_width = 33;
        para_left = 6;
      }
      break;
    case 5:
      head = "Had";
      body = " is in the" + tense_headings[2] + ", so the verb is in the" + tense_headings[5] + ".";
      break;
    case 6:
      if (starts_with(verb, "will")) {
        head = "Will have";
      } else if (starts_with(verb, "shall")) {
        head = "Shall have";
      }
      if (!head.empty()) {
        body = " is in the" + tense_headings[3] + "; " + quoted_verb + " is in the" +
               tense_headings[6] + ".";
        para_width = 32;
        para_left = 6;
      }
      break;
    default:
      break;
  }

  // A verb no rule fits (the bank has none) is still named with its tense.
  if (head.empty()) {
    head = verb;
    body = " is in the" + tense_headings[tense >= 1 && tense <= kTenseCount ? tense : 1] + ".";
  }
  explanation = open_quote + head + close_quote + body;
}

void TenseDrill::explain_tense() {
  compose_explanation();
  para_text = explanation;
  text_row = kExplanationRow;
  print_paragraph();
}

}  // namespace tense
