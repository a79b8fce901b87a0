// The drill's built-in tables, read in place: the 27 sentences with their subject, linking
// verb and predicate complement, the further linking verbs and the instruction paragraphs.
// Each is numbered from 1.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "shell/numbered.h"

namespace joiner {

// Stored with each record because the complement's spelling alone does not tell its kind: "silent"
// and "house" are both just text. kind_name turns the value into the word shown to the learner.
enum class ComplementKind { PredicateNoun, PredicateAdjective };

// The four views own no text. The built-in rows point at string literals, which last for the whole
// run; a bank built elsewhere must keep its text alive as long as its records are read. The
// subject, verb and complement are single words spelled as in the sentence, capitals included, and
// the drill's start-up gathers the answer keys from these three fields.
struct SentenceRecord {
  std::string_view sentence;
  std::string_view subject;
  std::string_view linking_verb;
  std::string_view complement;
  ComplementKind complement_kind;
};

// A bank the drill reads its sentences from; the built-in one or one loaded elsewhere.
using SentenceBank = std::span<const SentenceRecord>;

constexpr ComplementKind kNoun = ComplementKind::PredicateNoun;
constexpr ComplementKind kAdjective = ComplementKind::PredicateAdjective;

// Each row follows the field order of SentenceRecord. The first four fields share a type, so two
// swapped by mistake still compile. A 28th row needs the size raised; a row removed without
// lowering it leaves an empty record at the end. Subjects repeat ("Mike" has two rows), so a
// subject does not identify a row. In "This is our house." the letters "is" are found first at
// offset 2, inside "This", while the verb starts at offset 5.
inline constexpr std::array<SentenceRecord, 27> kSentenceBank = {{
    {"The city was silent.", "city", "was", "silent", kAdjective},
    {"This is our house.", "This", "is", "house", kNoun},
    {"The athlete was strong.", "athlete", "was", "strong", kAdjective},
    {"The Colorado is a long river.", "Colorado", "is", "river", kNoun},
    {"Our next holiday is Easter.", "holiday", "is", "Easter", kNoun},
    {"Steve's voice was deep.", "voice", "was", "deep", kAdjective},
    {"The spotlights were bright.", "spotlights", "were", "bright", kAdjective},
    {"Mike is a wood cutter.", "Mike", "is", "cutter", kNoun},
    {"John is a good gymnast.", "John", "is", "gymnast", kNoun},
    {"Copper is a very precious metal.", "Copper", "is", "metal", kNoun},
    {"Deserts are dry regions.", "Deserts", "are", "regions", kNoun},
    {"Karen was the best dancer.", "Karen", "was", "dancer", kNoun},
    {"The flowers are very pretty.", "flowers", "are", "pretty", kAdjective},
    {"Wind is air in motion.", "Wind", "is", "air", kNoun},
    {"Last winter was very warm.", "winter", "was", "warm", kAdjective},
    {"The posters were quite detailed.", "posters", "were", "detailed", kAdjective},
    {"Asia is a continent.", "Asia", "is", "continent", kNoun},
    {"Chile is a country in South America.", "Chile", "is", "country", kNoun},
    {"These workers are tired.", "workers", "are", "tired", kAdjective},
    {"Cold drinks are delicious.", "drinks", "are", "delicious", kAdjective},
    {"The new library is spacious.", "library", "is", "spacious", kAdjective},
    {"Oranges are now plentiful in Ohio.", "Oranges", "are", "plentiful", kAdjective},
    {"A sterile bandage is germ-free.", "bandage", "is", "germ-free", kAdjective},
    {"Andy is my brother.", "Andy", "is", "brother", kNoun},
    {"The Amazon is a very long river.", "Amazon", "is", "river", kNoun},
    {"Mike is a banker.", "Mike", "is", "banker", kNoun},
    {"The movie was exciting.", "movie", "was", "exciting", kAdjective},
}};
// Counts the built-in rows only. A bank loaded elsewhere has its own size, which is why start-up
// shuffles by the size of the bank it was given.
constexpr int kSentenceCount = static_cast<int>(kSentenceBank.size());

// Cell 11 is empty on purpose: the list's last row shows only "continue" and "taste".
inline constexpr std::array<std::string_view, 12> kOtherLinkingVerbs = {
    "appear", "become", "sound", "feel",     "grow", "look",
    "remain", "seem",   "smell", "continue", "",     "taste",
};
// Counts cells, not verbs: 12, with the blank one included, for 11 verbs.
constexpr int kOtherLinkingVerbCount = static_cast<int>(kOtherLinkingVerbs.size());

// The ninth paragraph is two adjacent literals joined into one, so the space after "them" must
// stay. A comma between them would make eleven entries and stop the build. The fifth leads into
// the further linking verbs.
inline constexpr std::array<std::string_view, 10> kInstructionParagraphs = {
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

// "noun" or "adjective", as the prompts and corrections name the complement.
constexpr std::string_view kind_name(ComplementKind kind) {
  // Anything but PredicateNoun comes out as "adjective", so a third kind would need a case of its
  // own here.
  return kind == ComplementKind::PredicateNoun ? "noun" : "adjective";
}
// Cell 1 is "appear" and cell 12 is "taste"; cell 11 gives an empty view.
constexpr std::string_view other_linking_verb(int cell) {
  return shell::numbered(kOtherLinkingVerbs, cell);
}
// Paragraph 1 is array element 0, and paragraph 10 the last.
constexpr std::string_view instruction_paragraph(int number) {
  return shell::numbered(kInstructionParagraphs, number);
}

}  // namespace joiner
