// The keys a headless script names: `key NAME` names and the characters of `type TEXT`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The key text poll_key delivers for a script key name (enter, esc, left, f1, ...), as
// one character or code 0 and a scan code; nothing for an unknown name.
std::optional<std::string> key_for_name(std::string_view name);

// One key text for each character of typed. UTF-8 sequences for codes 128..255 become
// that one-byte code; characters beyond the one-byte set are dropped, never mangled into
// others; bytes that are not UTF-8 are taken as they are.
std::vector<std::string> keys_for_typed_text(std::string_view typed, int* dropped = nullptr);

}  // namespace rt
