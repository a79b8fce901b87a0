// The school's learning platform around the page, when the page was opened from one (a
// SCORM package): a session for the first lesson of the page, its scored answers and its
// score. Without a platform every call does nothing. Only the browser build has these.
#pragma once

#include "runtime/core/lesson_record.h"

namespace rt::page {

bool open_platform_session();  // the search for the platform's API; true when a session opened
void tell_platform(const GivenAnswer& answer);
void tell_platform(const LessonScore& score);
void finish_platform_session();  // once; later calls and answers do nothing

}  // namespace rt::page
