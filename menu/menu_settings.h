// The menu's choices for the lesson routines it shares with the drills.
#pragma once

#include "shell/settings.h"

namespace menu {

const shell::DrillSettings& menu_settings();

}  // namespace menu
