// Xlib ends the process when its connection to the display is lost (the X server ended
// or was killed), with a line of its own that names no program. The program's own line
// is told in its place, and the process ends with a failure status at once: nothing can
// be shown any more, nor shut down through the connection.
#pragma once

#include <string>

namespace rt {

// From now on a lost display ends the process so, its line naming program_name (a
// later call names the program shown after a hand-over).
void tell_of_display_loss_as(std::string program_name);

}  // namespace rt
