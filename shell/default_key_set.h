// The keys an answer takes when the drill names none, and the keys of a pupil's name.
#pragma once

#include <string_view>

namespace shell {

// The blank, the apostrophe, "-" to ":", and the letters A to Z and a to z.
bool in_default_key_set(unsigned char code);

// The default keys and the letters of the Latin-1 half (À to ÿ, without × and ÷), so that
// José and Zoë can type their names.
std::string_view name_keys();

}  // namespace shell
