// The drill's built-in tables, read in place: the sentence bank, the names of the six
// tenses and the worked examples of the instruction pages. Each is numbered from 1.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "shell/numbered.h"

namespace tense {

// The six tenses in the order of the choice list, numbered as the pupil types them.
enum class Tense { Present = 1, Past, Future, PresentPerfect, PastPerfect, FuturePerfect };
constexpr int kTenseCount = 6;
constexpr int number_of(Tense tense) { return static_cast<int>(tense); }
constexpr Tense tense_numbered(int number) { return static_cast<Tense>(number); }

struct SentenceRecord {
  std::string_view sentence;
  std::string_view verb;  // the whole verb, helping verbs included, lower case
  Tense tense;
};

// A bank the drill reads its sentences from; the built-in one or one loaded elsewhere.
using SentenceBank = std::span<const SentenceRecord>;

inline constexpr std::array<SentenceRecord, 24> kSentenceBank = {{
    {"The boat will dock at ten o'clock.", "will dock", Tense::Future},
    {"In the early nineteenth century Chicago was a trading post.", "was", Tense::Past},
    {"The music sounds sweet and clear.", "sounds", Tense::Present},
    {"Many a weary traveler has stopped to rest at this mountain spring.", "has stopped",
     Tense::PresentPerfect},
    {"They spent several days at Disneyland.", "spent", Tense::Past},
    {"Have you ever eaten a tomato?", "have eaten", Tense::PresentPerfect},
    {"A broken coastline gives a country good harbors.", "gives", Tense::Present},
    {"She will have written the term paper before Monday.", "will have written",
     Tense::FuturePerfect},
    {"Edgar Allen Poe wrote that story.", "wrote", Tense::Past},
    {"Who asked for the ticket?", "asked", Tense::Past},
    {"What have you in the box?", "have", Tense::Present},
    {"The Romans were great warriors.", "were", Tense::Past},
    {"Electricity helps make light.", "helps", Tense::Present},
    {"By that time the plumber will have done the work.", "will have done", Tense::FuturePerfect},
    {"I will return your call soon.", "will return", Tense::Future},
    {"The Executive Department enforces the laws.", "enforces", Tense::Present},
    {"A detour had taken them around the river.", "had taken", Tense::PastPerfect},
    {"Matthew stood next to his mother.", "stood", Tense::Past},
    {"Garden flowers will not live without care.", "will live", Tense::Future},
    {"The man has promised a reward.", "has promised", Tense::PresentPerfect},
    {"The pioneers had little time for relaxation.", "had", Tense::Past},
    {"Carelessness causes many problems.", "causes", Tense::Present},
    {"Where shall he meet her?", "shall meet", Tense::Future},
    {"The Smiths have lived here for years.", "have lived", Tense::PresentPerfect},
}};

// Each name begins with a blank, as it follows a number or a word in the texts.
inline constexpr std::array<std::string_view, kTenseCount> kTenseNames = {
    " present", " past", " future", " present perfect", " past perfect", " future perfect",
};

struct WorkedExample {
  std::string_view sentence;
  int column;  // where the instruction page prints it
  std::string_view note;
};

inline constexpr std::array<WorkedExample, kTenseCount> kWorkedExamples = {{
    {"I do my work.", 12, "The action is in the present and there is no helping verb."},
    {"I did my work yesterday.", 7, "The action is in the past and there is no helping verb."},
    {"I shall do my work tomorrow.", 8,
     "The action is in the future; `shall' is the helping verb."},
    {"I have done my work today.", 7, "`Have' is the helping verb. It is in the present tense."},
    {"I had done my work early today.", 5, "`Had' is the helping verb. It is in the past tense."},
    {"I shall have done my work before.", 3,
     "`Shall have' is the helping verb. It is in the future tense."},
}};

constexpr std::string_view tense_name(Tense tense) {
  return shell::numbered(kTenseNames, number_of(tense));
}
// " present tense", " future perfect tense", ...
inline std::string tense_heading(Tense tense) { return std::string(tense_name(tense)) + " tense"; }
constexpr const WorkedExample& worked_example(Tense tense) {
  return shell::numbered(kWorkedExamples, number_of(tense));
}

}  // namespace tense
