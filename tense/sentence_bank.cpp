/*
 * Holds constant tables of sentences, tense names and worked examples, tied together by tense
 * numbers that count from 1. The 3 beside "will dock" stands for the third name, " future", and
 * the third worked example, so a change of order in one table must be made in the others too.
 */
#include "tense/sentence_bank.h"

namespace tense {

// The verb is written in lower case without the words that part it: "Have you ever eaten a
// tomato?" has "have eaten", and "will not live" becomes "will live". The longest sentence has 66
// characters and the longest verb, "will have written", has 17.
const std::array<BankEntry, kBankSize> kSentenceBank = {{
    {"The boat will dock at ten o'clock.", "will dock", 3},
    {"In the early nineteenth century Chicago was a trading post.", "was", 2},
    {"The music sounds sweet and clear.", "sounds", 1},
    {"Many a weary traveler has stopped to rest at this mountain spring.", "has stopped", 4},
    {"They spent several days at Disneyland.", "spent", 2},
    {"Have you ever eaten a tomato?", "have eaten", 4},
    {"A broken coastline gives a country good harbors.", "gives", 1},
    {"She will have written the term paper before Monday.", "will have written", 6},
    {"Edgar Allen Poe wrote that story.", "wrote", 2},
    {"Who asked for the ticket?", "asked", 2},
    {"What have you in the box?", "have", 1},
    {"The Romans were great warriors.", "were", 2},
    {"Electricity helps make light.", "helps", 1},
    {"By that time the plumber will have done the work.", "will have done", 6},
    {"I will return your call soon.", "will return", 3},
    {"The Executive Department enforces the laws.", "enforces", 1},
    {"A detour had taken them around the river.", "had taken", 5},
    {"Matthew stood next to his mother.", "stood", 2},
    {"Garden flowers will not live without care.", "will live", 3},
    {"The man has promised a reward.", "has promised", 4},
    {"The pioneers had little time for relaxation.", "had", 2},
    {"Carelessness causes many problems.", "causes", 1},
    {"Where shall he meet her?", "shall meet", 3},
    {"The Smiths have lived here for years.", "have lived", 4},
}};

// The leading blank lets a name follow "1." or "in the" directly.
const std::array<std::string_view, kTenseCount> kTenseNames = {
    " present", " past", " future", " present perfect", " past perfect", " future perfect",
};

// The number in the middle is the screen column where the sentence starts.
const std::array<ExampleEntry, kTenseCount> kWorkedExamples = {{
    {"I do my work.", 12, "The action is in the present and there is no helping verb."},
    {"I did my work yesterday.", 7, "The action is in the past and there is no helping verb."},
    {"I shall do my work tomorrow.", 8,
     "The action is in the future; `shall' is the helping verb."},
    {"I have done my work today.", 7, "`Have' is the helping verb. It is in the present tense."},
    {"I had done my work early today.", 5, "`Had' is the helping verb. It is in the past tense."},
    {"I shall have done my work before.", 3,
     "`Shall have' is the helping verb. It is in the future tense."},
}};

}  // namespace tense
