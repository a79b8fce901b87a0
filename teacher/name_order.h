// The order a teacher expects a class list in: letters compared without their case or
// accents, as far as the common Latin letters go ("Émile" before "Zoe"), the bytes
// deciding between names that are then equal.
#pragma once

#include <string>
#include <string_view>

namespace teacher {

// The name as it sorts: ASCII letters in lower case, the Latin-1 and Latin Extended-A
// letters (UTF-8) as their plain lower-case letters ("Æ" as "ae", "ß" as "ss"); any other
// byte as it is.
std::string sorting_form(std::string_view name);

// Whether a comes before b: by their sorting forms, then by their bytes.
bool name_before(std::string_view a, std::string_view b);

}  // namespace teacher
