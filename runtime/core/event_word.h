// The words of the event lines a driver reads (the headless mode's `run tense --bank FILE`).
#pragma once

#include <string>
#include <string_view>

namespace rt {

// One word of an event line as a driver splits it on blanks: a plain word as it is, anything
// else in double quotes, with a quote, a backslash and each control byte escaped
// (\", \\, \n, \t, \xHH), so that one event stays one line and nothing reaches a terminal.
std::string event_word(std::string_view text);

// The same quoted always, plain or not: a text of its own (`say "Great!"`).
std::string quoted_event_text(std::string_view text);

}  // namespace rt
