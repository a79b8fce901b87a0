#include "runtime/start/standard_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rt {
namespace {

bool is_closed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// The lowest free descriptor is the closed one itself, since the lower ones are open.
void open_null_on(int fd) {
  const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (opened >= 0 && opened != fd) {
    ::dup2(opened, fd);
    ::close(opened);
  }
}

}  // namespace

ClosedStreams open_closed_standard_streams() {
  ClosedStreams closed;
  closed.input = is_closed(STDIN_FILENO);
  closed.output = is_closed(STDOUT_FILENO);
  closed.error = is_closed(STDERR_FILENO);
  // In order, so that each open takes the number it is meant for.
  if (closed.input) open_null_on(STDIN_FILENO);
  if (closed.output) open_null_on(STDOUT_FILENO);
  if (closed.error) open_null_on(STDERR_FILENO);
  return closed;
}

bool followed_as_written(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) || ::isatty(fd) == 1;
}

}  // namespace rt
