// The screens a web page shows where a window would simply close: the goodbye after the
// pupil leaves, and a teacher's bank that cannot be used. A page has nothing to leave
// to, so these keep it alive and say what to do next.
#pragma once

#include <string_view>

#include "runtime/core/console.h"

namespace menu {

// "Well done..." under the suite's title; returns on the next key.
void show_goodbye(rt::Console& console);

// What a key does on the bank faults screen.
enum class FaultsEnd {
  StaysShown,  // the bank came with the page's address: the teacher mends it and reloads
  KeyGoesOn,   // a file the pupil chose: a key returns, to choose again
};

// What the faults screen's heading says the faults are of.
enum class FaultsOf {
  Sentences,  // a bank's lines
  FileName,   // a file whose name says no drill
  Folder,     // a bank folder there but not searched
};

// The faults of a bank ("FILE:LINE: what is wrong" lines, UTF-8), as many as the screen
// holds, with a line saying how many more the page lists beside it. With KeyGoesOn it
// returns on the next key; with StaysShown it waits for keys for as long as it runs.
void show_bank_faults(rt::Console& console, std::string_view faults, FaultsEnd end,
                      FaultsOf of = FaultsOf::Sentences);

}  // namespace menu
