// The drill's built-in tables: the 27 sentences with their subject, linking verb and
// predicate complement, the further linking verbs and the instruction paragraphs.
#include <string_view>

#include "joiner/joiner_drill.h"

namespace joiner {
namespace {

// One row of the table as views of string literals, which lets the whole bank be constexpr;
// fill_sentence_bank makes the owning strings.
struct BankRow {
  std::string_view sentence;
  std::string_view subject;
  std::string_view linking_verb;
  std::string_view complement;
  int complement_kind;
};

// Short names that keep each row of the table on one line.
constexpr int N = kPredicateNoun;
constexpr int A = kPredicateAdjective;

// The answers are compared exactly with what the pupil types, so each must be spelled and
// capitalised as in its sentence. The longest fields set the limits for a teacher's bank: "Chile
// is a country in South America." has 36 characters, "spotlights" 10, "were" 4 and "delicious" 9.
// A longer entry would outgrow the frame or the form. Too many rows for kSentenceCount do not
// compile, but too few leave empty records at the end.
constexpr std::array<BankRow, kSentenceCount> kBank = {{
    {"The city was silent.", "city", "was", "silent", A},
    {"This is our house.", "This", "is", "house", N},
    {"The athlete was strong.", "athlete", "was", "strong", A},
    {"The Colorado is a long river.", "Colorado", "is", "river", N},
    {"Our next holiday is Easter.", "holiday", "is", "Easter", N},
    {"Steve's voice was deep.", "voice", "was", "deep", A},
    {"The spotlights were bright.", "spotlights", "were", "bright", A},
    {"Mike is a wood cutter.", "Mike", "is", "cutter", N},
    {"John is a good gymnast.", "John", "is", "gymnast", N},
    {"Copper is a very precious metal.", "Copper", "is", "metal", N},
    {"Deserts are dry regions.", "Deserts", "are", "regions", N},
    {"Karen was the best dancer.", "Karen", "was", "dancer", N},
    {"The flowers are very pretty.", "flowers", "are", "pretty", A},
    {"Wind is air in motion.", "Wind", "is", "air", N},
    {"Last winter was very warm.", "winter", "was", "warm", A},
    {"The posters were quite detailed.", "posters", "were", "detailed", A},
    {"Asia is a continent.", "Asia", "is", "continent", N},
    {"Chile is a country in South America.", "Chile", "is", "country", N},
    {"These workers are tired.", "workers", "are", "tired", A},
    {"Cold drinks are delicious.", "drinks", "are", "delicious", A},
    {"The new library is spacious.", "library", "is", "spacious", A},
    {"Oranges are now plentiful in Ohio.", "Oranges", "are", "plentiful", A},
    {"A sterile bandage is germ-free.", "bandage", "is", "germ-free", A},
    {"Andy is my brother.", "Andy", "is", "brother", N},
    {"The Amazon is a very long river.", "Amazon", "is", "river", N},
    {"Mike is a banker.", "Mike", "is", "banker", N},
    {"The movie was exciting.", "movie", "was", "exciting", A},
}};

// Cell 11 is empty on purpose: the list's last row shows only "continue" and "taste".
constexpr std::array<std::string_view, kOtherLinkingVerbCount> kOtherLinkingVerbs = {
    "appear", "become", "sound", "feel",     "grow", "look",
    "remain", "seem",   "smell", "continue", "",     "taste",
};

// The order matters, since show_instructions asks for paragraphs by number, from 1: 1 and 2 make
// the first page, and 5 leads into the list of verbs. The ninth is two literals joined by the
// compiler; a comma between them would make an extra paragraph.
constexpr std::array<std::string_view, kInstructionParagraphCount> kInstructionParagraphs = {
    "A linking verb links or joins a noun, a pronoun, or an adjective to the subject.",
    "The word that completes the subject in this way is called the predicate complement.",
    "The predicate complement can be a predicate noun or a predicate adjective.",
    "The forms of the verb `be' are the most common linking verbs.",
    "These verbs may also be used as linking verbs:",
    "I will show you sentences which have linking verbs and predicate complements.",
    "First, type in the linking verb and I will show you where to put it on the diagram form.",
    "(You must type in your answers exactly as they appear in the sentence.)",
    "Next, find the subject and the predicate complement in the sentence and I will put them "
    "on the diagram form.",
    "You may have up to three practice sentences before I keep your score.",
};

}  // namespace

// Copies each row to the same index, so a sentence's place in the table decides its place in the
// bank.
void JoinerDrill::fill_sentence_bank() {
  for (std::size_t i = 0; i < kBank.size(); ++i) {
    const BankRow& row = kBank[i];
    sentence_bank_[i] = {std::string(row.sentence), std::string(row.subject),
                         std::string(row.linking_verb), std::string(row.complement),
                         row.complement_kind};
  }
}

// Fills the kind names, the further verbs and the paragraphs, each in the order of its table.
void JoinerDrill::fill_instruction_tables() {
  // Noun comes before adjective, as predicate noun is kind 1 and predicate adjective kind 2.
  kind_names_ = {"noun", "adjective"};
  // The empty cell is copied too: print_linking_verb_list takes three cells to a row, so cells 10
  // to 12 go to columns 4, 17 and 31, and without it "taste" would move to the middle.
  for (std::size_t i = 0; i < kOtherLinkingVerbs.size(); ++i) {
    other_linking_verbs_[i] = std::string(kOtherLinkingVerbs[i]);
  }
  for (std::size_t i = 0; i < kInstructionParagraphs.size(); ++i) {
    instruction_paragraphs_[i] = std::string(kInstructionParagraphs[i]);
  }
}

}  // namespace joiner
