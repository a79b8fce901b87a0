// The class results file read back for the teacher's report: each lesson's line, and the
// lines that could not be read, by their line numbers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "teacher/results_file.h"

namespace teacher {

// The most a results file may hold for a report: a class's whole year is about a megabyte,
// a school's a few.
constexpr std::size_t kMostResultsBytes = 16u << 20;
// The broken lines kept to be told; the rest are only counted.
constexpr std::size_t kMostBrokenLinesTold = 100;

struct LessonLine {
  int line = 0;
  std::string date;  // as written, 2026-03-14T09:26:53+01:00
  std::string drill;
  std::string bank;
  std::string first_name;  // UTF-8, as the pupil typed it
  std::string last_name;
  int right_count = 0;
  int answer_count = 0;
  int percent = 0;
  std::vector<WrongAnswer> wrong_answers;  // UTF-8

  std::string day() const { return date.substr(0, 10); }
};

struct BrokenLine {
  int line = 0;
  std::string why;
};

// What reading a results file tells besides its lessons.
struct ResultsReading {
  std::vector<BrokenLine> broken;  // the first kMostBrokenLinesTold
  int broken_count = 0;            // all of them
  std::string fault;               // why the file is no results file at all, else ""
};

struct ClassResults : ResultsReading {
  std::vector<LessonLine> lessons;  // in the file's order
};

// Reads a results file's bytes, handing each lesson's line to take in the file's order, so
// that a report need not hold them all: UTF-8 (with or without its byte-order mark), or,
// field by field, the one byte a character a spreadsheet saved in its local code page writes.
ResultsReading read_class_results(std::string_view bytes,
                                  const std::function<void(LessonLine&&)>& take);

// The same, the lessons kept.
ClassResults read_class_results(std::string_view bytes);

}  // namespace teacher
