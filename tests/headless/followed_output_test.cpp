// Which event streams a driver may follow as they are written (each event flushed at
// once) and which are files (events flushed in blocks): real descriptors of each kind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/start/standard_streams.h"
#include "support/temp_folder.h"

namespace {

struct FollowedRow {
  std::string what;
  std::function<int()> open;  // the descriptor to ask about; -1 when it cannot be made here
  bool followed;
};

TEST(FollowedOutput, PipesSocketsAndTerminalsAreFollowedFilesAndDevicesAreNot) {
  test_support::TempFolder folder;
  const std::string file = (folder.path() / "events").string();
  std::vector<int> opened;
  const std::vector<FollowedRow> rows = {
      {"a pipe",
       [&] {
         int ends[2];
         if (::pipe(ends) != 0) return -1;
         opened.push_back(ends[0]);
         return ends[1];
       },
       true},
      {"a socket",
       [&] {
         int ends[2];
         if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return -1;
         opened.push_back(ends[1]);
         return ends[0];
       },
       true},
      {"a terminal",
       [&] {
         const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
         if (master < 0) return -1;
         opened.push_back(master);
         if (::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
         return ::open(::ptsname(master), O_RDWR | O_NOCTTY);
       },
       true},
      {"a file", [&] { return ::open(file.c_str(), O_WRONLY | O_CREAT, 0600); }, false},
      {"/dev/null", [] { return ::open("/dev/null", O_WRONLY); }, false},
      {"a closed descriptor", [] { return 1000; }, false},
  };
  for (const FollowedRow& row : rows) {
    SCOPED_TRACE(row.what);
    const int fd = row.open();
    ASSERT_GE(fd, 0) << "cannot make " << row.what;
    EXPECT_EQ(rt::followed_as_written(fd), row.followed);
    opened.push_back(fd);
  }
  for (const int fd : opened) ::close(fd);
}

}  // namespace
