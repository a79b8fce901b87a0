// A headless script read straight from its descriptor, so that a failed read is an error
// and not the end of the script: the stream's reads throw ScriptReadFailed.
#pragma once

#include <istream>
#include <memory>
#include <streambuf>
#include <string>

namespace rt {

struct ScriptReadFailed {
  int error_number;
};

class ScriptFile {
 public:
  // "-" is standard input. Null, with the reason in error, when it cannot be read at
  // all: not there, not readable, or a folder.
  static std::unique_ptr<ScriptFile> open(const std::string& name, std::string& error);
  ~ScriptFile();
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  std::istream& stream() { return stream_; }

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd) : fd_(fd) {}

   protected:
    int_type underflow() override;

   private:
    int fd_;
    char bytes_[4096];
  };

  ScriptFile(int fd, bool owned) : fd_(fd), owned_(owned), buffer_(fd), stream_(&buffer_) {}

  int fd_;
  bool owned_;  // standard input stays open
  Buffer buffer_;
  std::istream stream_;
};

}  // namespace rt
