/*
 * Replaces a file in one step. The path is followed through its symbolic links to the real target,
 * the caller's function fills a temporary file beside it, and a rename puts that over the target
 * only once write, flush and close have all succeeded. A failure after the temporary file exists
 * removes it again.
 */
#include "runtime/core/dump_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace rt {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the system's own limit for a path

bool fail(std::string* why_not, std::string reason) {
  if (why_not != nullptr) *why_not = std::move(reason);
  return false;
}

std::string error_text(int error_number) {
  return error_number != 0 ? std::strerror(error_number) : "write error";
}

// What file names once its links are followed: the file the dump replaces.
std::optional<fs::path> link_target(const fs::path& file, std::string* why_not) {
  fs::path target = file;
  std::error_code error;
  for (int hops = 0; fs::is_symlink(fs::symlink_status(target, error)); ++hops) {
    if (hops == kMaxLinkHops) {
      fail(why_not, std::strerror(ELOOP));
      return std::nullopt;
    }
    const fs::path next = fs::read_symlink(target, error);
    if (error) {
      fail(why_not, error.message());
      return std::nullopt;
    }
    // A relative link counts from the folder that holds it: a/b pointing to c leads to a/c.
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// The mode the new file gets: the old one's, or what a plain new file would get.
mode_t mode_for(const struct stat* old) {
  if (old != nullptr) return old->st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives mode
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool write_file_whole(const fs::path& file, const std::function<bool(std::FILE*)>& write,
                      std::string* why_not) {
  const auto target = link_target(file, why_not);
  if (!target) return false;
  struct stat old {};
  const bool exists = ::stat(target->c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return fail(why_not, "not a regular file");

  const fs::path folder = target->parent_path().empty() ? fs::path(".") : target->parent_path();
  // A rename cannot cross file systems, so the temporary file lies in the target's own folder.
  std::string temp = (folder / ("." + target->filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(why_not, error_text(errno));
  ::fchmod(fd, mode_for(exists ? &old : nullptr));
  std::FILE* out = ::fdopen(fd, "wb");
  if (out == nullptr) {
    const int error_number = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return fail(why_not, error_text(error_number));
  }
  // Cleared so that a write returning false without setting errno is reported as "write error",
  // not with an older failure's text.
  errno = 0;
  bool written = write(out) && std::fflush(out) == 0;
  int error_number = errno;
  // Closing can still fail on buffered data; after an earlier failure, that one's errno is kept.
  if (std::fclose(out) != 0 && written) {
    written = false;
    error_number = errno;
  }
  if (written && ::rename(temp.c_str(), target->c_str()) != 0) {
    written = false;
    error_number = errno;
  }
  if (!written) {
    ::unlink(temp.c_str());
    return fail(why_not, error_text(error_number));
  }
  return true;
}

}  // namespace rt
