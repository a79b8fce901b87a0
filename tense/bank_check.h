// A teacher's bank for the tense drill: each line "sentence | verb | tense", checked so
// that every screen of the lesson lays out and every explanation is true.
#pragma once

#include <string>

#include "teacher/bank_file.h"
#include "tense/sentence_bank.h"

namespace tense {

// The built-in bank's longest fields: the screens are laid out for them.
constexpr std::size_t kSentenceMostCharacters = 66;
constexpr std::size_t kVerbMostCharacters = 17;

using CheckedBank = teacher::CheckedBank<SentenceRecord>;

// A verb is written in lower case with the keys pupils have; the lesson's verb field
// takes the characters the bank's verbs need.
CheckedBank check_bank(const teacher::BankText& text);

// A teacher's bank file read and checked as the lesson reads it.
CheckedBank check_bank(const std::string& file);
// Only the whole lines in the file's first first_bytes bytes, checked alike, for all their
// faults or up to the first.
CheckedBank check_bank(const std::string& file, std::uintmax_t first_bytes,
                       teacher::FaultsWanted wanted);

}  // namespace tense
