// A teacher's bank for the linking-verb drill: each line
// "sentence | subject | linking verb | complement | noun or adjective", checked so that
// every answer can be typed and every word finds its place on the diagram form.
#pragma once

#include <string>
#include <string_view>

#include "joiner/sentence_bank.h"
#include "teacher/bank_file.h"

namespace joiner {

// The built-in bank's longest fields: the sentence frame and the diagram form are laid
// out for them.
constexpr std::size_t kSentenceMostCharacters = 36;
constexpr std::size_t kSubjectMostCharacters = 10;
constexpr std::size_t kLinkingVerbMostCharacters = 4;
constexpr std::size_t kComplementMostCharacters = 9;

using CheckedBank = teacher::CheckedBank<SentenceRecord>;

// Each answer is a word of the sentence that pupils can type; the lesson's answer field
// takes the letters the bank's answers need ("Bob", "I").
CheckedBank check_bank(const teacher::BankText& text);

// A teacher's bank file read and checked as the lesson reads it.
CheckedBank check_bank(const std::string& file);
// Only the whole lines in the file's first first_bytes bytes, checked alike, for all their
// faults or up to the first.
CheckedBank check_bank(const std::string& file, std::uintmax_t first_bytes,
                       teacher::FaultsWanted wanted);

}  // namespace joiner
