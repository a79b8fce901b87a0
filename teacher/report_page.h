// The teacher's class report as one HTML page that needs nothing else: its styles and
// charts inside, no script, nothing fetched; readable on the screen and printed on A4.
// The command line and the web page both make it here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "teacher/class_results.h"
#include "teacher/class_summary.h"

namespace teacher {

// Text as HTML shows it: & < > " ' written as references.
std::string html_escaped(std::string_view text);

// The report of a summary read from the file named source_name (shown in its heading).
std::string report_page(const ClassSummary& summary, std::string_view source_name);

// A page saying why a file gives no report, for the web page to show instead.
std::string report_fault_page(std::string_view source_name, std::string_view fault);

struct ClassReport {
  std::string html;                // the page; "" when the file gives no report
  std::string fault;               // why not, in one line
  std::vector<BrokenLine> broken;  // the first lines left out, which the page lists too
  int broken_count = 0;            // all of them
};

// A results file's bytes made into its report.
ClassReport class_report(std::string_view bytes, std::string_view source_name);

}  // namespace teacher
