// Whether the display the window will open on answers at all, asked aside on a connection
// of its own. The window itself then opens on the calling thread: Wayland ties a window's
// drawing to the thread that made it, so a window made aside would never show.
#pragma once

#include <chrono>
#include <string>

namespace rt {

// False when the display took the connection but gave no answer within the limit; error
// then says so in one line. True otherwise, a display that cannot be reached included:
// SDL tells that fault in its own words when it opens the window.
bool display_answers_within(std::chrono::seconds limit, std::string& error);

}  // namespace rt
