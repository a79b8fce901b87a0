/*
 * Speaks texts through one child process at a time, with later texts queued. Nothing here runs on
 * its own: the queue moves only when speaking() is called, which collects an ended child and
 * starts the next text, so a caller must keep polling. A child_ of -1 means no process is running.
 */
#include "runtime/window/espeak_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace rt {
namespace {

constexpr const char* kProgram = "espeak-ng";
constexpr std::size_t kMostWaitingTexts = 16;  // a page's paragraphs, with room to spare

// Waits for the child when it has ended; true when it has (or was never there).
bool reaped(pid_t child, int flags) {
  for (;;) {
    const pid_t got = ::waitpid(child, nullptr, flags);
    if (got == child) return true;
    if (got == 0) return false;
    if (errno != EINTR) return true;  // not ours to wait for any more
  }
}

}  // namespace

bool EspeakProcess::say(std::string_view utf8_text) {
  if (speaking()) {
    // With 16 texts waiting, a further one is dropped and the answer is still true.
    if (waiting_.size() < kMostWaitingTexts) waiting_.emplace_back(utf8_text);
    return true;
  }
  return start(std::string(utf8_text));
}

bool EspeakProcess::start(const std::string& text) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int fd : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  // argv takes pointers to writable characters, so the strings are local copies that live until
  // the spawn returns.
  std::string program = kProgram;
  std::string end_of_options = "--";
  std::string argument = text;
  char* argv[] = {program.data(), end_of_options.data(), argument.data(), nullptr};
  pid_t child = -1;
  const int failed = posix_spawnp(&child, kProgram, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  child_ = child;
  return true;
}

void EspeakProcess::stop() {
  waiting_.clear();
  if (child_ < 0) return;
  ::kill(child_, SIGTERM);
  // Waits without WNOHANG, so the ended child leaves no zombie behind.
  reaped(child_, 0);
  child_ = -1;
}

bool EspeakProcess::speaking() {
  // Goes round again after a start, in case the new child has already ended; a failed start leaves
  // child_ at -1 and ends the loop.
  while (child_ >= 0 && reaped(child_, WNOHANG)) {
    child_ = -1;
    if (waiting_.empty()) break;
    const std::string next = std::move(waiting_.front());
    waiting_.pop_front();
    start(next);
  }
  return child_ >= 0;
}

}  // namespace rt
