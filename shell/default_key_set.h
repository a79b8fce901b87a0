// The keys an answer takes when the drill names none: the blank, the apostrophe, "-" to
// ":", and the letters.
#pragma once

namespace shell {

bool in_default_key_set(unsigned char code);

}  // namespace shell
