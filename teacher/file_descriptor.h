// An open file descriptor that is closed when it goes out of scope, so that every way out
// of a routine that opened a teacher's file closes it.
#pragma once

#include <unistd.h>

namespace teacher {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }  // -1 when the open failed

 private:
  int fd_;
};

}  // namespace teacher
