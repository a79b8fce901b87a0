// CSV as RFC 4180 writes it, read back: fields split at commas, quoted fields with their
// doubled quotes and line breaks, records ended by CR LF or LF alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace teacher {

struct CsvRecord {
  int line = 0;  // the line of the file the record starts on, from 1
  std::vector<std::string> fields;
  std::string fault;  // why the record is broken ("a quote is never closed"), else ""
};

// Every record of text, empty lines left out. A quote opened and never closed makes the
// rest of the text one broken record, so that one stray quote costs one record, not the
// lines after it: the record is cut at its first line's end and reading goes on from there.
std::vector<CsvRecord> read_csv_records(std::string_view text);

}  // namespace teacher
