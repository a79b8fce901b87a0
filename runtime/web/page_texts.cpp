#include "runtime/web/page_texts.h"

#include <initializer_list>

#include "runtime/core/keys.h"
#include "runtime/core/suite_program.h"

namespace rt {
namespace {

constexpr std::string_view kHintSeparator = "  \u00b7  ";

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string line;
  for (const std::string_view part : parts) {
    if (!line.empty()) line += kHintSeparator;
    line += part;
  }
  return line;
}

// The keys every page has after the program's own.
std::string hint_line(std::initializer_list<std::string_view> own) {
  const std::string read_aloud = std::string(kReadAloudKeyName) + ": read aloud";
  return joined({joined(own), read_aloud, "Alt+Enter: full screen", "Ctrl+M: sound"});
}

}  // namespace

std::optional<PageTexts> page_texts(std::string_view program_name, bool menu_in_page) {
  const std::string drill_hint = hint_line(
      {"Type the answer, then Enter", "Space: go on", menu_in_page ? "Esc: the menu" : "Esc: leave"});
  if (program_name == kMenuProgram.name) {
    return PageTexts{kMenuProgram.title,
                     hint_line({"Press a lesson's number, or the arrow keys and Enter",
                                "O: your own sentences"}),
                     "Grammar drills for school pupils: the six tenses, and linking verbs with "
                     "predicate complements, in the browser."};
  }
  if (program_name == kTenseProgram.name) {
    return PageTexts{kTenseProgram.title, drill_hint,
                     "A grammar drill for school pupils: the six tenses of the indicative "
                     "mood, in the browser."};
  }
  if (program_name == kJoinerProgram.name) {
    return PageTexts{kJoinerProgram.title, drill_hint,
                     "A grammar drill for school pupils: linking verbs and predicate "
                     "complements on a sentence diagram, in the browser."};
  }
  return std::nullopt;
}

}  // namespace rt
