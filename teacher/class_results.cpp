/*
 * Turns the bytes of a results file into lessons, one CSV record at a time. The first record must
 * match the header a new file gets; after it, a header met again is skipped, and any other record
 * goes through read_lesson, which fills a lesson for the caller's take or gives the reason it
 * cannot. A bad line is noted and reading goes on, while a wrong size or first line sets a fault
 * for the whole file.
 */
#include "teacher/class_results.h"

#include <charconv>
#include <optional>
#include <utility>

#include "runtime/core/utf8.h"
#include "teacher/csv_records.h"

namespace teacher {
namespace {

bool is_utf8(std::string_view text) {
  while (!text.empty()) {
    if (!rt::take_code_point(text)) return false;
  }
  return true;
}

// A field's text in UTF-8, without control characters, which a page would show as nothing
// or as boxes. A field that is not UTF-8 was saved by a spreadsheet in its local code page,
// one byte a character: read as Latin-1.
std::string readable(std::string_view field) {
  // One stray byte decides for the whole field: "Zo" followed by a lone byte 0xEB is not UTF-8, so
  // all of it is read as Latin-1 and gives "Zoë".
  const std::string utf8 = is_utf8(field) ? std::string(field) : rt::latin1_to_utf8(field);
  std::string kept;
  for (char c : utf8) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and accented
    // letters would be dropped.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept += c;
  }
  return kept;
}

// The number must fill the whole text: "12a", " 12", "" and a value too large for int all give
// nothing, while "007" gives 7.
std::optional<int> whole_number(std::string_view text, int most) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > most) {
    return std::nullopt;
  }
  return value;
}

// 2026-03-14, then anything (the time and its zone).
bool starts_with_a_day(std::string_view date) {
  if (date.size() < 10 || date[4] != '-' || date[7] != '-') return false;
  for (std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (date[at] < '0' || date[at] > '9') return false;
  }
  // A part that is no number becomes 0 and fails. The day is not held against its month, so
  // 2026-02-31 passes.
  return whole_number(date.substr(5, 2), 12).value_or(0) >= 1 &&
         whole_number(date.substr(8, 2), 31).value_or(0) >= 1;
}

// The header's fields, as a new results file starts.
std::vector<std::string> header_fields() {
  return read_csv_records(results_header()).front().fields;
}

enum Field { kDate, kDrill, kBank, kFirstName, kLastName, kRight, kAnswers, kPercent, kWrong };
constexpr int kMostAnswers = 100000;

// One lesson's line read, or why it cannot be.
std::string read_lesson(const CsvRecord& record, std::size_t field_count, LessonLine& lesson) {
  if (!record.fault.empty()) return record.fault;
  const std::vector<std::string>& fields = record.fields;
  // Checked before the fields are indexed by Field, whose order has to follow the header's
  // columns.
  if (fields.size() != field_count) {
    return std::to_string(fields.size()) + " fields where a lesson's line has " +
           std::to_string(field_count);
  }
  if (!starts_with_a_day(fields[kDate])) return "no date at its start";
  const auto right = whole_number(fields[kRight], kMostAnswers);
  const auto answers = whole_number(fields[kAnswers], kMostAnswers);
  const auto percent = whole_number(fields[kPercent], 100);
  if (!right || !answers || *right > *answers) return "the right answers are not a count";
  if (!percent) return "the percentage is not from 0 to 100";
  // Assigned only after the checks, so a refused line leaves lesson as it was. The wrong answers
  // are split from the raw field and made readable afterwards, so each text is judged UTF-8 or
  // Latin-1 by itself.
  lesson = {.line = record.line,
            .date = fields[kDate],
            .drill = readable(fields[kDrill]),
            .bank = readable(without_formula_guard(fields[kBank])),
            .first_name = readable(without_formula_guard(fields[kFirstName])),
            .last_name = readable(without_formula_guard(fields[kLastName])),
            .right_count = *right,
            .answer_count = *answers,
            .percent = *percent,
            .wrong_answers = read_wrong_answers(without_formula_guard(fields[kWrong]))};
  for (WrongAnswer& wrong : lesson.wrong_answers) {
    wrong.typed = readable(wrong.typed);
    wrong.expected = readable(wrong.expected);
  }
  return {};
}

}  // namespace

ResultsReading read_class_results(std::string_view bytes,
                                  const std::function<void(LessonLine&&)>& take) {
  ResultsReading results;
  if (bytes.size() > kMostResultsBytes) {
    results.fault = "larger than " + std::to_string(kMostResultsBytes >> 20) +
                    " MB, more than a results file holds";
    return results;
  }
  bytes = rt::without_byte_order_mark(bytes);
  const std::vector<std::string> header = header_fields();
  bool first = true;
  bool headed = false;
  for_each_csv_record(bytes, [&](CsvRecord&& record) {
    // Only the first record can set headed, so an empty file ends with the same fault as one with
    // a wrong first line.
    if (std::exchange(first, false)) return headed = record.fields == header;
    // Results files put one after the other: each one's header again, maybe with its mark.
    if (!record.fields.empty()) {
      record.fields.front() = std::string(rt::without_byte_order_mark(record.fields.front()));
    }
    if (record.fields == header) return true;
    LessonLine lesson;
    if (std::string why = read_lesson(record, header.size(), lesson); !why.empty()) {
      if (results.broken.size() < kMostBrokenLinesTold) {
        results.broken.push_back({record.line, std::move(why)});
      }
      ++results.broken_count;
    } else {
      take(std::move(lesson));
    }
    return true;
  });
  if (!headed) {
    results.fault = "not a results file of the lessons: its first line is not \"" +
                    std::string(results_header().substr(0, results_header().size() - 2)) + "\"";
  }
  return results;
}

ClassResults read_class_results(std::string_view bytes) {
  ClassResults results;
  // Only the base part is assigned here; the lessons, pushed by the callback while the call runs,
  // stay in place.
  static_cast<ResultsReading&>(results) = read_class_results(
      bytes, [&results](LessonLine&& lesson) { results.lessons.push_back(std::move(lesson)); });
  return results;
}

}  // namespace teacher
