// Why a picture cannot be shown, as the console tells it, for the reasons that only a
// test in the process itself can bring about: no descriptor left, no permission.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <string>

#include "runtime/headless/headless_console.h"
#include "support/temp_folder.h"

namespace {

using test_support::TempFolder;

struct Told {
  bool loaded;
  std::string says;    // standard error
  std::string events;  // the event log
};

// Loads the picture with standard error kept; during allows the file system to be made
// hostile for the load alone.
template <typename During>
Told load(const TempFolder& data, const std::string& name, During during) {
  rt::HeadlessConsole headless(0, data.path());
  std::ostringstream err;
  auto* old_err = std::cerr.rdbuf(err.rdbuf());
  const bool loaded = during([&] { return headless.console.load_picture(name); });
  std::cerr.rdbuf(old_err);
  return {loaded, err.str(), headless.event_log()};
}

TEST(PictureReason, NoDescriptorLeftIsToldAsTooManyOpenFiles) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' own checks open a pipe to look at memory: with no descriptor left
  // they report a fault where there is none.
  GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
  TempFolder data;
  const auto file = data.write("drill.pic", std::string(16384, 'U'));
  const Told told = load(data, "drill.pic", [](auto load_it) {
    rlimit old_limit{};
    ::getrlimit(RLIMIT_NOFILE, &old_limit);
    // The lowest free descriptor becomes the limit: no file can be opened.
    const int free_fd = ::dup(STDIN_FILENO);
    ::close(free_fd);
    rlimit tight = old_limit;
    tight.rlim_cur = static_cast<rlim_t>(free_fd);
    ::setrlimit(RLIMIT_NOFILE, &tight);
    const bool loaded = load_it();
    ::setrlimit(RLIMIT_NOFILE, &old_limit);
    return loaded;
  });
  EXPECT_FALSE(told.loaded);
  EXPECT_EQ(told.says, "drill: the picture drill.pic cannot be shown: " + file.string() +
                           ": too many open files\n");
  EXPECT_EQ(told.events, "picture drill.pic unreadable\n");
}

TEST(PictureReason, NoPermissionIsToldAsSuch) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
  TempFolder data;
  const auto file = data.write("drill.pic", std::string(16384, 'U'));
  ::chmod(file.c_str(), 0);
  const Told told = load(data, "drill.pic", [](auto load_it) { return load_it(); });
  EXPECT_FALSE(told.loaded);
  EXPECT_EQ(told.says, "drill: the picture drill.pic cannot be shown: " + file.string() +
                           ": permission denied\n");
}

}  // namespace
