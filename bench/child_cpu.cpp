// Runs one command, its output and errors to /dev/null, and prints the CPU time it took
// (user and system, in microseconds) and the page faults it met, as the kernel counted
// them for that process alone: the yardsticks the headless benchmark compares a fresh
// lesson and `--version` by. The faults vary by a few from run to run, the time by far more.
//   child_cpu COMMAND [ARGUMENT...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace {

long long microseconds(const timeval& time) {
  return static_cast<long long>(time.tv_sec) * 1'000'000 + time.tv_usec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: child_cpu COMMAND [ARGUMENT...]\n");
    return 2;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[1], &files, nullptr, argv + 1, environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) {
    std::fprintf(stderr, "child_cpu: cannot run %s\n", argv[1]);
    return 127;
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("child_cpu: wait4");
    return 1;
  }
  std::printf("%lld %ld\n", microseconds(usage.ru_utime) + microseconds(usage.ru_stime),
              usage.ru_minflt + usage.ru_majflt);
  return 0;
}
