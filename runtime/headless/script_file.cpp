/*
 * Opens a script by name, or takes standard input, and feeds it to an istream through a buffer
 * refilled from the descriptor.
 */
#include "runtime/headless/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

std::unique_ptr<ScriptFile> ScriptFile::open(const std::string& name, std::string& error) {
  const bool standard_input = name == "-";
  const int fd = standard_input ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat status {};
  // A folder can be opened read-only without error, so it is refused here and not at the first
  // read.
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    error = "it is a folder";
    if (!standard_input) ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<ScriptFile>(new ScriptFile(fd, !standard_input));
}

ScriptFile::~ScriptFile() {
  if (owned_) ::close(fd_);
}

ScriptFile::Buffer::int_type ScriptFile::Buffer::underflow() {
  for (;;) {
    const ssize_t count = ::read(fd_, bytes_, sizeof bytes_);
    if (count > 0) {
      setg(bytes_, bytes_, bytes_ + count);
      // The conversion keeps a byte FF from being taken for the end of the file.
      return traits_type::to_int_type(bytes_[0]);
    }
    if (count == 0) return traits_type::eof();
    if (errno != EINTR) throw ScriptReadFailed{errno};
  }
}

}  // namespace rt
