// The menu's choices for the lesson routines it shares with the drills.
#pragma once

#include "menu/menu_program.h"
#include "shell/settings.h"
#include "tense/lesson_settings.h"

namespace menu {

// Laid out as tense is (centring, paragraph breaks, pauses, banner), under its own name
// and picture, and no cursor recorded after centred text. The menu shows no praise,
// practice or score report, so it carries none of their texts.
inline constexpr shell::DrillSettings kLessonSettings = [] {
  shell::DrillSettings settings = tense::kLessonSettings;
  settings.program_name = rt::kMenuProgram.name;
  settings.picture_file = "menu.pic";
  settings.centred_records_cursor = false;
  settings.praise_texts = {};
  settings.practice_label = {};
  settings.another_example_text = {};
  settings.count_word = {};
  return settings;
}();

}  // namespace menu
