// The class results file a teacher may ask for: one CSV line a finished lesson, appended
// under a lock so that pupils finishing at once on a shared folder never mix their lines.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

struct WrongAnswer {
  std::string typed;     // one-byte screen codes, as the pupil typed it
  std::string expected;  // the right answer
  int sentence = 0;      // the sentence's number in the lesson; 0 when not known
};

struct LessonResult {
  std::string drill;       // "tense", "joiner"
  std::string bank_title;  // empty for the built-in bank
  std::string first_name;  // one-byte screen codes, as typed
  std::string last_name;
  int right_count = 0;
  int answer_count = 0;
  int percent = 0;
  std::vector<WrongAnswer> wrong_answers;
};

// The first line of a new file, ended by CR LF.
std::string results_header();
// One record in UTF-8, fields quoted as RFC 4180 asks, ended by CR LF. A text field that
// a spreadsheet would run as a formula gets an apostrophe in front.
std::string results_line(const LessonResult& result, const std::tm& local_time);

// A text field read back as it was before results_line guarded it against formulas.
std::string_view without_formula_guard(std::string_view field);
// The wrong-answers field read back: "3: rains -> will shine; past -> future". An answer
// typed with "; " or " -> " in it is read as well as the field allows.
std::vector<WrongAnswer> read_wrong_answers(std::string_view field);

// Appends the line for result (the header first when the file is empty, after the UTF-8
// byte-order mark), in one write under a lock, or nothing at all. An existing file is
// opened as it is, never created over (another pupil's file in a shared folder); a missing
// one is created 0666 before the umask; a symbolic link is refused. Returns "" when
// written, else why not, in one line.
std::string append_result(const std::filesystem::path& file, const LessonResult& result,
                          const std::tm& local_time);

// Whether a lesson could write its line to file, without writing or creating anything:
// "" when it could, else why not, in the words append_result would use.
std::string check_results_file(const std::filesystem::path& file);

// The fault check_results_file told, short enough for one line of the screen, where the
// teacher looks before the lesson: "Results not saved: no folder /srv/class".
std::string results_fault_line(const std::string& fault, std::size_t most_characters);

}  // namespace teacher
