// The linking-verb drill: for each sentence the pupil types the linking verb, the
// subject and the predicate complement, and each word is put on a sentence-diagram form.
// One JoinerDrill holds the whole state of one run; a replay builds a new one.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "runtime/core/console.h"
#include "shell/lesson.h"

namespace joiner {

constexpr int kSentenceCount = 27;
constexpr int kOtherLinkingVerbCount = 12;
constexpr int kInstructionParagraphCount = 10;
constexpr int kPredicateNoun = 1;
constexpr int kPredicateAdjective = 2;

// The keys every answer of a sentence is typed with: lower case, the capitals the bank
// needs, and the hyphen of "germ-free".
inline constexpr std::string_view kAnswerKeys = "abcdefghijklmnopqrstuvwxyzTMESJCDKWOA-";

struct SentenceRecord {
  std::string sentence;
  std::string subject;
  std::string linking_verb;
  std::string complement;
  int complement_kind = 0;  // kPredicateNoun or kPredicateAdjective
};

enum class DiagramWord { Subject, LinkingVerb, Complement };

class JoinerDrill : public shell::Lesson {
 public:
  explicit JoinerDrill(rt::Console& console);

  // The whole run: start-up, then the exercise; leaves by rt::ProgramExit.
  [[noreturn]] void run();
  void start_up();
  [[noreturn]] void exercise();
  void show_instructions();

  // The sentence frame and the diagram form.
  void draw_centred_frame();
  void draw_diagram_form();
  void place_word(DiagramWord word);
  void draw_answer_box(int row, int col, int length, int colour);

  // Tables, numbered from 1 as the drill counts them.
  const SentenceRecord& record(int number) const;
  int sentence_order_at(int position) const;
  const std::string& kind_name(int kind) const;
  const std::string& other_linking_verb(int cell) const;
  const std::string& instruction_paragraph(int number) const;

 protected:
  const std::string& current_sentence_text() const override;

 private:
  void shuffle();
  void fill_sentence_bank();
  void fill_instruction_tables();

  // Opening and the steps of one sentence.
  void opening();
  void ask_linking_verb();
  void ask_subject();
  void ask_complement();
  void finish_sentence();

  // Instruction pages.
  void print_instruction(int number, int width);
  void print_linking_verb_list();

  // Small layout helpers over the shell's routines.
  void print_centred_on(int row, const std::string& text);
  void clear_from(int row);
  void print_at(int row, int col, std::string_view text, bool line_end);
  const SentenceRecord& current_record() const;

  std::array<SentenceRecord, kSentenceCount> sentence_bank_;
  std::array<int, kSentenceCount> sentence_order_{};
  std::array<int, kSentenceCount> taken_{};
  std::array<std::string, 2> kind_names_;
  std::array<std::string, kOtherLinkingVerbCount> other_linking_verbs_;
  std::array<std::string, kInstructionParagraphCount> instruction_paragraphs_;
};

}  // namespace joiner
