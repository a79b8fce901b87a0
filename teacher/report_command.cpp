/*
 * Runs the report command from its arguments to the written page. report_command parses them,
 * reads the results file's bytes, has class_report make the page, tells which lines were left out,
 * and then writes to standard output or to a file. The status taken from the open results file is
 * kept until the end, because output_refusal needs it to recognise that same file under another
 * name. Each step that fails tells why and returns at once, so nothing is written after a fault.
 */
#include "teacher/report_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "runtime/core/dump_file.h"
#include "runtime/core/messages.h"
#include "runtime/core/suite_program.h"
#include "teacher/class_results.h"
#include "teacher/file_descriptor.h"
#include "teacher/report_page.h"

namespace teacher {
namespace {

namespace fs = std::filesystem;

constexpr int kStatusOk = 0;
constexpr int kStatusFailure = 1;
constexpr int kStatusUsage = 2;
constexpr std::string_view kToStandardOutput = "-";

// The results file's bytes, or why they cannot be read. Never more than a report reads:
// a device or an endless file named by mistake is not read to its end.
std::optional<std::string> read_results_bytes(const fs::path& file, struct stat& status,
                                              std::string& why_not) {
  // O_NONBLOCK keeps the open from waiting when the name is a pipe with no writer, and O_NOCTTY
  // keeps a terminal from becoming the controlling one. The file type is checked on the open
  // descriptor, so it is the type of the very file that is read.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0) {
    why_not = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    why_not = S_ISDIR(status.st_mode) ? "a folder, not a results file" : "not a plain file";
    return std::nullopt;
  }
  std::string bytes;
  char chunk[1 << 16];
  // The limit is tested before each read, so bytes may end up over it by at most one chunk of 64
  // KiB.
  while (bytes.size() <= kMostResultsBytes) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    // A signal that interrupts the read is no failure, and the read is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why_not = std::strerror(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

// Why the report may not be written at out, or "": never through a link, never over
// anything but a plain file, never over the results file itself.
std::string output_refusal(const fs::path& out, const struct stat& results) {
  struct stat status {};
  // lstat looks at a link itself, not at its target. A path it cannot look at is not refused here:
  // usually there is no file yet, and any other trouble shows when writing.
  if (::lstat(out.c_str(), &status) != 0) return {};
  if (S_ISLNK(status.st_mode)) return "a symbolic link; name the file itself";
  if (!S_ISREG(status.st_mode)) return "not a plain file";
  // Device and inode together identify a file, so a hard link or a differently spelled path to the
  // results file is caught as well.
  if (status.st_dev == results.st_dev && status.st_ino == results.st_ino) {
    return "the results file itself; name another file with -o";
  }
  return {};
}

struct ReportArguments {
  std::string results;
  std::string out;  // "" beside the results file
  bool help = false;
  std::string error;
};

// Stops at the first error. Help does not stop it, but report_command looks at help first, so
// "--help --bogus" still prints the usage, while "--bogus --help" is an error.
ReportArguments parse(std::span<const std::string> args) {
  ReportArguments parsed;
  for (std::size_t at = 0; at < args.size(); ++at) {
    const std::string& arg = args[at];
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
    } else if (arg == "-o" || arg == "--output") {
      if (at + 1 == args.size()) {
        parsed.error = arg + " needs the report's file name";
        return parsed;
      }
      // The next argument is taken whatever it looks like, which is how "-o -" gets through. When
      // -o is repeated, the last one wins.
      parsed.out = args[++at];
    } else if (arg.size() > 1 && arg.front() == '-') {
      // A lone "-" is too short for this branch and is taken as a file name.
      parsed.error = "unknown option " + arg;
      return parsed;
    } else if (parsed.results.empty()) {
      parsed.results = arg;
    } else {
      parsed.error = "one results file at a time (" + arg + " is one too many)";
      return parsed;
    }
  }
  if (!parsed.help && parsed.results.empty()) parsed.error = "which results file? name it";
  return parsed;
}

void tell(std::string_view text) { rt::tell(std::string(rt::kSuiteName) + " report", text); }

}  // namespace

std::string report_usage() {
  return "  " + std::string(rt::kSuiteName) +
         " report FILE.csv [-o REPORT.html] writes the class report of a results\n"
         "  file as one web page: FILE.html beside it, or REPORT.html (-o - for standard "
         "output).\n";
}

int report_command(std::span<const std::string> args, std::ostream& out) {
  const ReportArguments parsed = parse(args);
  if (parsed.help) {
    out << "Usage:\n" << report_usage() << std::flush;
    return kStatusOk;
  }
  if (!parsed.error.empty()) {
    tell(parsed.error);
    rt::tell_lines("Usage:\n" + report_usage());
    return kStatusUsage;
  }
  const fs::path results = parsed.results;
  struct stat status {};
  std::string why_not;
  const std::optional<std::string> bytes = read_results_bytes(results, status, why_not);
  if (!bytes) {
    tell("cannot read " + results.string() + ": " + why_not);
    return kStatusFailure;
  }
  const ClassReport report = class_report(*bytes, results.filename().string());
  if (!report.fault.empty()) {
    tell(results.string() + ": " + report.fault);
    return kStatusFailure;
  }
  for (const BrokenLine& broken : report.broken) {
    rt::tell_lines(results.string() + ':' + std::to_string(broken.line) +
                   ": left out of the report: " + broken.why);
  }
  // The reading may keep fewer broken lines than it counted: with 20 kept of 25, the 20 are told
  // one by one and then "and 5 more".
  if (const int more = report.broken_count - static_cast<int>(report.broken.size()); more > 0) {
    rt::tell_lines(results.string() + ": and " + std::to_string(more) +
                   " more lines left out of the report");
  }
  if (parsed.out == kToStandardOutput) {
    out << report.html << std::flush;
    // The stream's state after the flush decides the status, so a failed write to standard output
    // is not reported as success.
    return out ? kStatusOk : kStatusFailure;
  }
  // results.csv gives results.html in the same folder. A results file already named .html gives
  // its own name, which output_refusal then turns down.
  const fs::path page =
      parsed.out.empty() ? fs::path(results).replace_extension(".html") : fs::path(parsed.out);
  if (const std::string refusal = output_refusal(page, status); !refusal.empty()) {
    tell("not written to " + page.string() + ": " + refusal);
    return kStatusFailure;
  }
  const bool written = rt::write_file_whole(
      page,
      [&report](std::FILE* file) {
        // A short write returns false, which tells write_file_whole that the page is not complete.
        return std::fwrite(report.html.data(), 1, report.html.size(), file) == report.html.size();
      },
      &why_not);
  if (!written) {
    tell("cannot write " + page.string() + ": " + why_not);
    return kStatusFailure;
  }
  out << "The report is in " << page.string() << '\n' << std::flush;
  return kStatusOk;
}

}  // namespace teacher
