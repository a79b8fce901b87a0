// The drill's built-in tables: the sentence bank, the names of the six tenses and the
// worked examples of the instruction pages. Start-up copies them into the drill's state.
#pragma once

#include <array>
#include <string_view>

#include "tense/tense_drill.h"

namespace tense {

struct BankEntry {
  std::string_view sentence;
  std::string_view verb;
  int tense_number;
};

struct ExampleEntry {
  std::string_view sentence;
  int column;
  std::string_view note;
};

// In record order: entry i is record i + 1.
extern const std::array<BankEntry, kBankSize> kSentenceBank;
// In tense order: entry k is tense k + 1. Each name begins with a blank.
extern const std::array<std::string_view, kTenseCount> kTenseNames;
extern const std::array<ExampleEntry, kTenseCount> kWorkedExamples;

}  // namespace tense
