// The keys an answer takes when the drill names none, and the keys of a pupil's name.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shell {

// The blank, the apostrophe, "-" to ":", and the letters A to Z and a to z.
bool in_default_key_set(unsigned char code);

// The default keys and the letters of the Latin-1 half (À to ÿ, without × and ÷), so that
// José and Zoë can type their names.
std::string_view name_keys();

// The default keys as an answer field's list of keys.
std::string_view default_keys();

// Whether a pupil can type the character at all: a key of a name.
bool pupils_can_type(char c);

// The keys of base and every other character of the answers that pupils can type: what
// a lesson on these answers takes, so that a teacher's "Bob" can be typed. Answers that
// base covers add nothing, so a built-in lesson keeps its keys.
std::string answer_keys_for(std::string_view base, std::span<const std::string_view> answers);

}  // namespace shell
