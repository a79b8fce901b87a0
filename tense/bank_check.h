// A teacher's bank for the tense drill: each line "sentence | verb | tense", checked so
// that every screen of the lesson lays out and every explanation is true.
#pragma once

#include <functional>
#include <string>

#include "teacher/bank_file.h"
#include "tense/sentence_bank.h"

namespace tense {

// The built-in bank's longest fields: the screens are laid out for them.
constexpr std::size_t kSentenceMostCharacters = 66;
constexpr std::size_t kVerbMostCharacters = 17;

using CheckedBank = teacher::CheckedBank<SentenceRecord>;

// verb_key_allowed says whether the pupil can type a character at the verb prompt.
CheckedBank check_bank(const teacher::BankText& text,
                       const std::function<bool(char)>& verb_key_allowed);

// A teacher's bank file read and checked as the lesson reads it.
CheckedBank check_bank(const std::string& file);
// Only the whole lines in the file's first first_bytes bytes, checked alike, for all their
// faults or up to the first.
CheckedBank check_bank(const std::string& file, std::uintmax_t first_bytes,
                       teacher::FaultsWanted wanted);

}  // namespace tense
