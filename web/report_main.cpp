// The class report's own small module for report.html: the teacher's chosen results file,
// read by the page, made into the same page `grammar-drills report` writes.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "teacher/class_results.h"
#include "teacher/report_page.h"

extern "C" {

// The most bytes the page hands over: one more than a report reads, so that a larger file
// is told as too large without being read whole.
EMSCRIPTEN_KEEPALIVE std::size_t class_report_most_bytes() {
  return teacher::kMostResultsBytes + 1;
}

// The report page of size bytes named name, as UTF-8 the caller frees with free(). A file
// that gives no report gives a page saying why.
EMSCRIPTEN_KEEPALIVE char* class_report_page(const char* bytes, std::size_t size,
                                             const char* name) {
  const std::string_view source(name);
  const teacher::ClassReport report = teacher::class_report(std::string_view(bytes, size), source);
  const std::string page =
      report.fault.empty() ? report.html : teacher::report_fault_page(source, report.fault);
  char* copy = static_cast<char*>(std::malloc(page.size() + 1));
  if (copy != nullptr) std::memcpy(copy, page.c_str(), page.size() + 1);
  return copy;
}
}
