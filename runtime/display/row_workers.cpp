/*
 * Shares a job between the calling thread and helpers that sleep between jobs. run() sets the job,
 * a new round number and the count of busy helpers under the mutex, wakes the helpers, does part 0
 * itself and waits for the count to reach zero. In serve() a helper knows a new job by a round
 * number other than the last it did. The job is kept by pointer, so it has to stay alive until
 * that wait ends.
 */
#include "runtime/display/row_workers.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <system_error>

namespace rt {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
int machine_parts() { return 1; }
#else
namespace {

// The cores this process may run on: a container or `taskset` may allow fewer than the
// machine has.
unsigned usable_cores() {
  unsigned cores = std::thread::hardware_concurrency();
#if defined(__linux__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const auto count = static_cast<unsigned>(CPU_COUNT(&allowed));
    // A core count of 0 means unknown, so the allowed count replaces it; otherwise the smaller
    // wins: 8 cores with 2 allowed give 2.
    if (count > 0 && (cores == 0 || count < cores)) cores = count;
  }
#endif
  return cores;
}

}  // namespace

int machine_parts() {
  constexpr unsigned kMostParts = 4;
  return static_cast<int>(std::clamp(usable_cores(), 1u, kMostParts));
}
#endif

RowWorkers::RowWorkers(int helpers) {
  threads_.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
  for (int part = 1; part <= helpers; ++part) {
    try {
      threads_.emplace_back([this, part] { serve(part); });
    } catch (const std::system_error&) {
      break;  // the system has no more threads to give: the ones started share the work
    }
  }
}

RowWorkers::~RowWorkers() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  started_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void RowWorkers::run(const std::function<void(int part)>& job) {
  if (threads_.empty()) {
    job(0);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    job_ = &job;
    ++round_;
    running_ = static_cast<int>(threads_.size());
  }
  started_.notify_all();
  job(0);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return running_ == 0; });
  job_ = nullptr;
}

void RowWorkers::serve(int part) {
  std::uint64_t done = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // The condition is tested before sleeping, so a round announced before this helper got here is
    // not missed.
    started_.wait(lock, [&] { return stopping_ || round_ != done; });
    if (stopping_) return;
    done = round_;
    const std::function<void(int)>& job = *job_;
    lock.unlock();
    job(part);
    lock.lock();
    if (--running_ == 0) finished_.notify_one();
  }
}

}  // namespace rt
