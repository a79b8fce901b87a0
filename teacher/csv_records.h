// CSV as RFC 4180 writes it, read back: fields split at commas, quoted fields with their
// doubled quotes and line breaks, records ended by CR LF or LF alone.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace teacher {

struct CsvRecord {
  int line = 0;  // the line of the file the record starts on, from 1
  std::vector<std::string> fields;
  std::string fault;  // why the record is broken ("a quote is never closed"), else ""
};

// More fields than this make a record broken, and are not kept: a line of commas must not
// take a string for each.
constexpr std::size_t kMostCsvFields = 64;

// Hands each record of text to take in turn, empty lines left out, so that no more than one
// record is held at a time, until take returns false. A quote opened and never closed would make
// the rest of the text one field: the record is cut at its first line's end, broken, and reading
// goes on from the next line, so that one stray quote costs one record, not the lines after it.
void for_each_csv_record(std::string_view text, const std::function<bool(CsvRecord&&)>& take);

// Every record of text, as for_each_csv_record hands them.
std::vector<CsvRecord> read_csv_records(std::string_view text);

}  // namespace teacher
