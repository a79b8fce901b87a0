// `grammar-drills report FILE.csv [-o REPORT.html]`: the class report of a results file,
// written as one HTML page beside it (results.csv gives results.html), or where -o says
// ("-o -" is standard output).
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace teacher {

// The command's arguments after its name; returns the exit status: 0 written (lines that
// could not be read are told on stderr and in the report), 1 no report, 2 a wrong usage.
// out takes what is not a fault: the page for "-o -", else where the report is.
int report_command(std::span<const std::string> args, std::ostream& out);

// The command's line in the suite's usage.
std::string report_usage();

}  // namespace teacher
