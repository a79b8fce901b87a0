// How the menu lays out its screen with the layout routines it shares with the drills.
#pragma once

#include "shell/settings.h"
#include "tense/lesson_settings.h"

namespace menu {

// Laid out as tense is (centring, paragraph breaks, pauses), over its own picture, and
// no cursor recorded after centred text.
inline constexpr shell::LayoutSettings kLayout = [] {
  shell::LayoutSettings layout = tense::kLessonSettings.layout;
  layout.picture_file = "menu.pic";
  layout.centred_records_cursor = false;
  return layout;
}();

}  // namespace menu
