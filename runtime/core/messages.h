// What the program tells whoever runs it, on standard error. Every line there begins
// with the program's name, in the window and headless alike: "tense: ...".
#pragma once

#include <string_view>

namespace rt {

void tell(std::string_view program_name, std::string_view text);  // one line

}  // namespace rt
