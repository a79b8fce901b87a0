#include "teacher/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "runtime/core/utf8.h"
#include "teacher/file_descriptor.h"

namespace teacher {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBuiltInBank = "built-in";
constexpr std::string_view kAnswerArrow = " -> ";
constexpr std::string_view kAnswerSeparator = "; ";
// Another pupil's lesson holds the lock for one write; a lock held longer than this is
// someone else's trouble, and the lesson goes on without its line.
constexpr auto kLockPatience = std::chrono::seconds(5);
constexpr auto kLockRetry = std::chrono::milliseconds(20);

// Text a spreadsheet would take for a formula starts with one of these.
bool looks_like_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// A field as RFC 4180 writes it: quoted, inner quotes doubled, when it holds a comma, a
// quote or a line break.
std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// A name typed with blanks around it, or of blanks only, is written without them: the
// teacher's list sorts and finds pupils by what they typed.
std::string_view without_blanks_around(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string text_field(std::string_view screen_codes) {
  std::string text = rt::latin1_to_utf8(screen_codes);
  if (looks_like_formula(text)) text.insert(0, 1, '\'');
  return csv_field(text);
}

// ISO 8601 with the offset from UTC: 2026-03-14T09:26:53+01:00.
std::string iso_local_time(const std::tm& local_time) {
  char stamp[40];
  char offset[8];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local_time);
  std::strftime(offset, sizeof offset, "%z", &local_time);
  std::string text = stamp;
  const std::string_view zone = offset;
  if (zone.size() == 5) {
    text += std::string(zone.substr(0, 3)) + ':' + std::string(zone.substr(3));
  }
  return text;
}

// Waits for the write lock on the whole file, a while at most.
bool lock_for_writing(int fd) {
  const auto give_up = std::chrono::steady_clock::now() + kLockPatience;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, F_SETLK, &lock) == 0) return true;
    if (errno != EACCES && errno != EAGAIN && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(kLockRetry);
  }
}

bool write_whole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The flags every open of the results file shares. Read too: the last byte tells whether
// the last line was ended. O_NONBLOCK: a FIFO or a device named as the file must not stop
// the lesson. O_NOFOLLOW: a link could lead a line anywhere.
constexpr int kOpenFlags = O_RDWR | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;

// Opens the file for appending, creating it only when it is missing. A shared folder is
// sticky and world-writable, where the kernel (fs.protected_regular) refuses O_CREAT on
// another user's file even when it may be written: so the file is first opened as it is.
int open_for_appending(const std::filesystem::path& file) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(file.c_str(), kOpenFlags);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int created = ::open(file.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0666);
    if (created >= 0 || errno != EEXIST) return created;
    // Another pupil created it first (or a link stands there now): open that.
  }
  return -1;
}

// The reason a failed open gives, in the teacher's words where the system's would mislead.
std::string open_failure(int error_number) {
  if (error_number == ELOOP) return "a symbolic link; name the file itself";
  return std::strerror(error_number);
}

// Whether the file's last byte ends a line; an empty file does.
bool ends_with_line_end(int fd, off_t size) {
  if (size == 0) return true;
  char last = '\n';
  return ::pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

}  // namespace

std::string results_header() {
  return "date,drill,bank,first name,last name,right,answers,percent,wrong answers" +
         std::string(kLineEnd);
}

std::string results_line(const LessonResult& result, const std::tm& local_time) {
  std::string wrong;
  for (const WrongAnswer& answer : result.wrong_answers) {
    if (!wrong.empty()) wrong += kAnswerSeparator;
    if (answer.sentence > 0) wrong += std::to_string(answer.sentence) + ": ";
    wrong += answer.typed + std::string(kAnswerArrow) + answer.expected;
  }
  std::string line = iso_local_time(local_time);
  line += ',' + csv_field(result.drill);
  line +=
      ',' + (result.bank_title.empty() ? std::string(kBuiltInBank) : text_field(result.bank_title));
  line += ',' + text_field(without_blanks_around(result.first_name));
  line += ',' + text_field(without_blanks_around(result.last_name));
  line += ',' + std::to_string(result.right_count);
  line += ',' + std::to_string(result.answer_count);
  line += ',' + std::to_string(result.percent);
  line += ',' + text_field(wrong);
  return line + std::string(kLineEnd);
}

std::string_view without_formula_guard(std::string_view field) {
  if (field.size() >= 2 && field.front() == '\'' && looks_like_formula(field.substr(1))) {
    field.remove_prefix(1);
  }
  return field;
}

std::vector<WrongAnswer> read_wrong_answers(std::string_view field) {
  std::vector<WrongAnswer> answers;
  std::string pending;  // a piece without its arrow yet: typed text with "; " in it
  while (!field.empty()) {
    const std::size_t end = field.find(kAnswerSeparator);
    std::string piece = pending + std::string(field.substr(0, end));
    field = end == std::string_view::npos ? std::string_view()
                                          : field.substr(end + kAnswerSeparator.size());
    const std::size_t arrow = piece.rfind(kAnswerArrow);
    if (arrow == std::string::npos) {
      pending = piece + std::string(kAnswerSeparator);
      continue;
    }
    pending.clear();
    WrongAnswer answer{.typed = piece.substr(0, arrow),
                       .expected = piece.substr(arrow + kAnswerArrow.size()),
                       .sentence = 0};
    // "12: " in front is the sentence's number.
    const std::size_t colon = answer.typed.find(": ");
    if (colon != std::string::npos && colon > 0 && colon <= 4 &&
        answer.typed.find_first_not_of("0123456789") == colon) {
      answer.sentence = std::stoi(answer.typed.substr(0, colon));
      answer.typed.erase(0, colon + 2);
    }
    answers.push_back(std::move(answer));
  }
  return answers;
}

std::string append_result(const std::filesystem::path& file, const LessonResult& result,
                          const std::tm& local_time) {
  const auto failed = [&file](std::string_view what) {
    return "results file " + file.string() + ": " + std::string(what);
  };
  const FileDescriptor fd(open_for_appending(file));
  if (fd.get() < 0) return failed(open_failure(errno));
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return failed(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return failed("not a plain file");
  if (!lock_for_writing(fd.get())) return failed("locked by another program for too long");
  // Under the lock the size is final: no other lesson writes until this one is done.
  if (::fstat(fd.get(), &status) != 0) return failed(std::strerror(errno));
  std::string text;
  if (status.st_size == 0) {
    text = std::string(rt::kUtf8ByteOrderMark) + results_header();
  } else if (!ends_with_line_end(fd.get(), status.st_size)) {
    text = kLineEnd;
  }
  text += results_line(result, local_time);
  if (!write_whole(fd.get(), text)) {
    const std::string why = std::strerror(errno);
    // A line cut short would break the file for every spreadsheet: take it back.
    if (::ftruncate(fd.get(), status.st_size) != 0) return failed(why + "; a part line is left");
    return failed(why);
  }
  return {};
}

std::string check_results_file(const std::filesystem::path& file) {
  const auto failed = [&file](std::string_view what) {
    return "results file " + file.string() + ": " + std::string(what);
  };
  const FileDescriptor fd(::open(file.c_str(), kOpenFlags));
  if (fd.get() >= 0) {
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return failed(std::strerror(errno));
    return S_ISREG(status.st_mode) ? std::string() : failed("not a plain file");
  }
  if (errno != ENOENT) return failed(open_failure(errno));
  // Missing: the first lesson creates it, if its folder is there and may be written.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    return failed("no folder " + folder.string());
  }
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return failed("the folder " + folder.string() + " cannot be written to (" +
                  std::strerror(errno) + ")");
  }
  return {};
}

std::string results_fault_line(const std::string& fault, std::size_t most_characters) {
  constexpr std::string_view kLead = "Results not saved: ";
  constexpr std::string_view kCut = "...";
  // The reason follows the path: "results file PATH: why".
  const std::size_t reason = fault.rfind(": ");
  std::string line =
      std::string(kLead) + (reason == std::string::npos ? fault : fault.substr(reason + 2));
  if (line.size() > most_characters) {
    line = line.substr(0, most_characters - std::min(most_characters, kCut.size())) +
           std::string(kCut);
  }
  return line;
}

}  // namespace teacher
