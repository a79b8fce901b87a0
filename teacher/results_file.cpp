#include "teacher/results_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "runtime/core/utf8.h"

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

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string results_header() {
  return "date,drill,bank,first name,last name,right,answers,percent,wrong answers" +
         std::string(kLineEnd);
}

std::string results_line(const LessonResult& result, const std::tm& local_time) {
  std::string wrong;
  for (const WrongAnswer& answer : result.wrong_answers) {
    if (!wrong.empty()) wrong += kAnswerSeparator;
    wrong += answer.typed + std::string(kAnswerArrow) + answer.expected;
  }
  std::string line = iso_local_time(local_time);
  line += ',' + csv_field(result.drill);
  line +=
      ',' + (result.bank_title.empty() ? std::string(kBuiltInBank) : text_field(result.bank_title));
  line += ',' + text_field(result.first_name);
  line += ',' + text_field(result.last_name);
  line += ',' + std::to_string(result.right_count);
  line += ',' + std::to_string(result.answer_count);
  line += ',' + std::to_string(result.percent);
  line += ',' + text_field(wrong);
  return line + std::string(kLineEnd);
}

std::string append_result(const std::filesystem::path& file, const LessonResult& result,
                          const std::tm& local_time) {
  const auto failed = [&file](std::string_view what) {
    return "results file " + file.string() + ": " + std::string(what);
  };
  // O_NONBLOCK: a FIFO or a device named as the file must not stop the lesson.
  const FileDescriptor fd(::open(
      file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
  if (fd.get() < 0) return failed(std::strerror(errno));
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return failed(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return failed("not a plain file");
  if (!lock_for_writing(fd.get())) return failed("locked by another program for too long");
  // Under the lock the size is final: no other lesson writes until this one is done.
  if (::fstat(fd.get(), &status) != 0) return failed(std::strerror(errno));
  const std::string text =
      (status.st_size == 0 ? results_header() : std::string()) + results_line(result, local_time);
  if (!write_whole(fd.get(), text)) {
    const std::string why = std::strerror(errno);
    // A line cut short would break the file for every spreadsheet: take it back.
    if (::ftruncate(fd.get(), status.st_size) != 0) return failed(why + "; a part line is left");
    return failed(why);
  }
  return {};
}

}  // namespace teacher
