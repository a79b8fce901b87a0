/*
 * Adds lessons one at a time into three maps, for pupils, missed sentences and days, and turns
 * those into sorted lists on request. ClassTally::add does the grouping through the maps' keys, so
 * lessons may come in any order of date; summary works on copies and leaves the tally as it was,
 * so more lessons can be added after it. Several lists lean on the maps' own order to settle ties.
 */
#include "teacher/class_summary.h"

#include <algorithm>
#include <tuple>

#include "teacher/name_order.h"

namespace teacher {
namespace {

// Only A to Z change. Bytes of accented letters stay as they are, so "Élise" and "élise" remain
// two pupils.
std::string folded(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// When a lesson was done, as a number that orders as its date does: 2026-03-14T09:26:53
// is 20260314092653. The zone is left out, as the pupils' clocks tell the school's time.
long long moment(std::string_view date) {
  long long number = 0;
  // Nineteen characters reach to the seconds, 14 digits in all, too many for a 32-bit int. A date
  // without a time gives a shorter number, 20260314, and so orders before every full one.
  for (std::size_t at = 0; at < date.size() && at < 19; ++at) {
    if (date[at] >= '0' && date[at] <= '9') number = number * 10 + (date[at] - '0');
  }
  return number;
}

}  // namespace

void ClassTally::add(const LessonLine& lesson) {
  ++lessons_;
  Pupil& pupil = pupils_[{folded(lesson.last_name), folded(lesson.first_name)}];
  const long long when = moment(lesson.date);
  // At equal times the lesson added last wins, so the name shown follows the file's order, as the
  // stable sort in summary does for the scores.
  if (pupil.scores.empty() || when >= pupil.latest) {
    pupil.first_name = lesson.first_name;
    pupil.last_name = lesson.last_name;
    pupil.latest = when;
  }
  pupil.scores.emplace_back(when, lesson.percent);
  for (const WrongAnswer& wrong : lesson.wrong_answers) {
    // With a number, the last part of the key is left empty, so different right answers asked of
    // one sentence gather in one entry. With number 0, each right answer gets its own.
    Sentence& sentence = sentences_[{lesson.drill, lesson.bank, wrong.sentence,
                                     wrong.sentence > 0 ? std::string() : wrong.expected}];
    MissedSentence& missed = sentence.missed;
    // A count of 0 marks an entry the map has just made, so this has to come before the count goes
    // up.
    if (missed.times == 0) {
      missed.drill = lesson.drill;
      missed.bank = lesson.bank;
      missed.sentence = wrong.sentence;
    }
    if (std::find(missed.right_answers.begin(), missed.right_answers.end(), wrong.expected) ==
        missed.right_answers.end()) {
      missed.right_answers.push_back(wrong.expected);
    }
    ++missed.times;
    ++sentence.given[wrong.typed];
  }
  auto& [count, sum] = days_[lesson.day()];
  ++count;
  sum += lesson.percent;
}

ClassSummary ClassTally::summary(const ResultsReading& reading) const {
  ClassSummary summary{.lessons = lessons_,
                       .pupils = {},
                       .missed = {},
                       .days = {},
                       .broken = reading.broken,
                       .broken_count = reading.broken_count};
  for (const auto& [key, pupil] : pupils_) {
    // In the order they were done: by their date, the file's order where equal.
    std::vector<std::pair<long long, int>> scores = pupil.scores;
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The last score is the latest because of the sort above. The list is never empty, since add
    // gives every pupil it makes a score.
    PupilSummary row{.first_name = pupil.first_name,
                     .last_name = pupil.last_name,
                     .lessons = static_cast<int>(scores.size()),
                     .latest_percent = scores.back().second,
                     .best_percent = 0,
                     .percents = {}};
    for (const auto& [when, percent] : scores) row.percents.push_back(percent);
    row.best_percent = *std::max_element(row.percents.begin(), row.percents.end());
    summary.pupils.push_back(std::move(row));
  }
  // As a teacher reads a class list: by last name, then first name, their letters without
  // case or accents first, then their bytes.
  const auto order = [](const PupilSummary& pupil) {
    // The names as typed come last to settle names alike but for case or accents, such as "Zoe"
    // and "Zoë", since std::sort keeps no order among equals.
    return std::make_tuple(sorting_form(pupil.last_name), sorting_form(pupil.first_name),
                           pupil.last_name, pupil.first_name);
  };
  std::sort(summary.pupils.begin(), summary.pupils.end(),
            [&](const PupilSummary& a, const PupilSummary& b) { return order(a) < order(b); });
  for (const auto& [key, sentence] : sentences_) {
    MissedSentence missed = sentence.missed;
    for (const auto& [typed, count] : sentence.given) missed.wrong_given.emplace_back(typed, count);
    // Answers given equally often stay in the map's order, by their bytes.
    std::stable_sort(missed.wrong_given.begin(), missed.wrong_given.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    summary.missed.push_back(std::move(missed));
  }
  std::stable_sort(
      summary.missed.begin(), summary.missed.end(),
      [](const MissedSentence& a, const MissedSentence& b) { return a.times > b.times; });
  // Days written year first sort as text in calendar order, so the map's order serves.
  for (const auto& [day, totals] : days_) {
    const auto& [count, sum] = totals;
    // Rounded to the nearest, a half up.
    summary.days.push_back({day, count, static_cast<int>((sum * 2 + count) / (2L * count))});
  }
  return summary;
}

ClassSummary summarise_class(const ClassResults& results) {
  ClassTally tally;
  for (const LessonLine& lesson : results.lessons) tally.add(lesson);
  return tally.summary(results);
}

}  // namespace teacher
