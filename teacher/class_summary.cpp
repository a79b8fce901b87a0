#include "teacher/class_summary.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace teacher {
namespace {

std::string folded(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The lessons in the order they were done: by their date, the file's order where equal.
std::vector<const LessonLine*> in_time_order(const std::vector<LessonLine>& lessons) {
  std::vector<const LessonLine*> ordered;
  for (const LessonLine& lesson : lessons) ordered.push_back(&lesson);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const LessonLine* a, const LessonLine* b) { return a->date < b->date; });
  return ordered;
}

std::vector<PupilSummary> pupils_of(const std::vector<const LessonLine*>& lessons) {
  std::map<std::pair<std::string, std::string>, PupilSummary> pupils;
  for (const LessonLine* lesson : lessons) {
    PupilSummary& pupil = pupils[{folded(lesson->last_name), folded(lesson->first_name)}];
    pupil.first_name = lesson->first_name;
    pupil.last_name = lesson->last_name;
    pupil.best_percent =
        pupil.lessons == 0 ? lesson->percent : std::max(pupil.best_percent, lesson->percent);
    ++pupil.lessons;
    pupil.latest_percent = lesson->percent;
    pupil.percents.push_back(lesson->percent);
  }
  std::vector<PupilSummary> sorted;
  for (auto& [key, pupil] : pupils) sorted.push_back(std::move(pupil));
  return sorted;
}

std::vector<MissedSentence> missed_of(const std::vector<const LessonLine*>& lessons) {
  // A sentence is its drill, bank and number; without a number, its right answer.
  using Key = std::tuple<std::string, std::string, int, std::string>;
  std::map<Key, MissedSentence> sentences;
  std::map<Key, std::map<std::string, int>> given;
  for (const LessonLine* lesson : lessons) {
    for (const WrongAnswer& wrong : lesson->wrong_answers) {
      const Key key{lesson->drill, lesson->bank, wrong.sentence,
                    wrong.sentence > 0 ? std::string() : wrong.expected};
      MissedSentence& missed = sentences[key];
      missed.drill = lesson->drill;
      missed.bank = lesson->bank;
      missed.sentence = wrong.sentence;
      if (std::find(missed.right_answers.begin(), missed.right_answers.end(), wrong.expected) ==
          missed.right_answers.end()) {
        missed.right_answers.push_back(wrong.expected);
      }
      ++missed.times;
      ++given[key][wrong.typed];
    }
  }
  std::vector<MissedSentence> sorted;
  for (auto& [key, missed] : sentences) {
    for (const auto& [typed, count] : given[key]) missed.wrong_given.emplace_back(typed, count);
    std::stable_sort(missed.wrong_given.begin(), missed.wrong_given.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    sorted.push_back(std::move(missed));
  }
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const MissedSentence& a, const MissedSentence& b) { return a.times > b.times; });
  return sorted;
}

std::vector<DayAverage> days_of(const std::vector<LessonLine>& lessons) {
  std::map<std::string, std::pair<int, long>> days;  // lessons and their percentages' sum
  for (const LessonLine& lesson : lessons) {
    auto& [count, sum] = days[lesson.day()];
    ++count;
    sum += lesson.percent;
  }
  std::vector<DayAverage> averages;
  for (const auto& [day, totals] : days) {
    const auto& [count, sum] = totals;
    averages.push_back({day, count, static_cast<int>((sum * 2 + count) / (2L * count))});
  }
  return averages;
}

}  // namespace

ClassSummary summarise_class(const ClassResults& results) {
  const std::vector<const LessonLine*> ordered = in_time_order(results.lessons);
  return {.lessons = static_cast<int>(results.lessons.size()),
          .pupils = pupils_of(ordered),
          .missed = missed_of(ordered),
          .days = days_of(results.lessons),
          .broken = results.broken,
          .broken_count = results.broken_count};
}

}  // namespace teacher
