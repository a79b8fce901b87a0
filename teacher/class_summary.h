// What the teacher's report shows of a class's results: each pupil's lessons, the
// sentences most often answered wrong, and the class's average day by day.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "teacher/class_results.h"

namespace teacher {

struct PupilSummary {
  std::string first_name;  // as typed in the pupil's latest lesson
  std::string last_name;
  int lessons = 0;
  int latest_percent = 0;
  int best_percent = 0;
  std::vector<int> percents;  // each lesson's, oldest first
};

struct MissedSentence {
  std::string drill;
  std::string bank;
  int sentence = 0;                        // the sentence's number in its bank; 0 unknown
  std::vector<std::string> right_answers;  // each answer asked of it that was missed
  int times = 0;                           // wrong answers given, all pupils together
  std::vector<std::pair<std::string, int>> wrong_given;  // most often first
};

struct DayAverage {
  std::string day;  // 2026-03-14
  int lessons = 0;
  int average_percent = 0;  // rounded
};

struct ClassSummary {
  int lessons = 0;
  std::vector<PupilSummary> pupils;    // by last name, then first name (name_order.h)
  std::vector<MissedSentence> missed;  // most often missed first
  std::vector<DayAverage> days;        // in order of the calendar
  std::vector<BrokenLine> broken;      // the first ones, as read
  int broken_count = 0;
};

// Sums up a class's lessons as they are read, keeping of each only what the report shows
// (a pupil's scores with their times, a count for each sentence and day), so that a file's
// lessons are never all held. The same pupil is one row whatever the case of the letters
// typed ("anna" and "Anna").
class ClassTally {
 public:
  void add(const LessonLine& lesson);
  // The summary of the lessons added; reading's broken lines go with it.
  ClassSummary summary(const ResultsReading& reading) const;

 private:
  struct Pupil {
    std::string first_name;  // as typed in the latest lesson added
    std::string last_name;
    long long latest = 0;                           // when the latest lesson added was done
    std::vector<std::pair<long long, int>> scores;  // when (2026-03-14T09:26 as a number), percent
  };
  struct Sentence {
    MissedSentence missed;
    std::map<std::string, int> given;
  };
  // A sentence is its drill, bank and number; without a number, its right answer.
  using SentenceKey = std::tuple<std::string, std::string, int, std::string>;

  int lessons_ = 0;
  std::map<std::pair<std::string, std::string>, Pupil> pupils_;  // by folded last, first name
  std::map<SentenceKey, Sentence> sentences_;
  std::map<std::string, std::pair<int, long>> days_;  // lessons and their percentages' sum
};

// The summary of results read whole.
ClassSummary summarise_class(const ClassResults& results);

}  // namespace teacher
