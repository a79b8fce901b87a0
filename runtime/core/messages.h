// What the program tells whoever runs it, on standard error. Every line there begins
// with the program's name, in the window and headless alike: "tense: ...".
#pragma once

#include <string_view>

namespace rt {

void tell(std::string_view program_name, std::string_view text);  // one line

// Whole lines that name their own place, as the teacher's files' faults do ("FILE:LINE:
// what is wrong"), or that go with a line just told (the usage after a wrong option):
// written as they are, each ended.
void tell_lines(std::string_view lines);

}  // namespace rt
