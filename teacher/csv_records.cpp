/*
 * Splits CSV text into records in one forward pass, without copying the text as a whole.
 * for_each_csv_record calls read_record on what is left, which gives back the record, the
 * remaining text and the number of lines used, so line numbers stay right across quoted line
 * breaks.
 */
#include "teacher/csv_records.h"

namespace teacher {
namespace {

// Reads one record from the front of text; rest is what follows its line end.
CsvRecord read_record(std::string_view text, int line, std::string_view& rest, int& lines_used) {
  // Starting with one empty field means fields.back() is valid from the first character on.
  CsvRecord record{.line = line, .fields = {""}, .fault = {}};
  lines_used = 1;
  bool quoted = false;
  bool too_many = false;
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    std::string& field = record.fields.back();
    if (quoted) {
      // Inside quotes a doubled quote stands for one: "say ""hi""" gives say "hi". It must be
      // tested before the closing quote.
      if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
        field += '"';
        ++at;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++lines_used;
        field += c;
      }
    } else if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == ',' && record.fields.size() < kMostCsvFields) {
      record.fields.emplace_back();
    } else if (c == ',') {
      // The 64th comma leads here. Reading still goes on to the record's end, so that rest and
      // lines_used are right.
      too_many = true;
    } else if (c == '\n') {
      break;
    } else if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      ++at;
      break;
    } else {
      field += c;
    }
  }
  if (!quoted) {
    rest = at < text.size() ? text.substr(at + 1) : std::string_view();
    if (too_many) {
      record.fields.clear();
      record.fault = "more than " + std::to_string(kMostCsvFields) + " fields";
    }
    return record;
  }
  // Never closed: the record is its first line, and the next line is read afresh.
  const std::size_t end = text.find('\n');
  rest = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  const std::string_view first_line = text.substr(0, end);
  // Line breaks passed while looking for the closing quote were counted, but only the first line
  // is used up.
  lines_used = 1;
  return {.line = line,
          .fields = {std::string(first_line.substr(
              0, first_line.ends_with('\r') ? first_line.size() - 1 : first_line.size()))},
          .fault = "a quote is opened and never closed"};
}

}  // namespace

void for_each_csv_record(std::string_view text, const std::function<bool(CsvRecord&&)>& take) {
  int line = 1;
  while (!text.empty()) {
    int lines_used = 1;
    std::string_view rest;
    CsvRecord record = read_record(text, line, rest, lines_used);
    // A line holding only "" counts as blank too. Skipped lines still add to the line number
    // below.
    const bool blank =
        record.fault.empty() && record.fields.size() == 1 && record.fields[0].empty();
    if (!blank && !take(std::move(record))) return;
    line += lines_used;
    text = rest;
  }
}

std::vector<CsvRecord> read_csv_records(std::string_view text) {
  std::vector<CsvRecord> records;
  for_each_csv_record(text, [&records](CsvRecord&& record) {
    records.push_back(std::move(record));
    return true;
  });
  return records;
}

}  // namespace teacher
