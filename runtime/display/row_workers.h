// A few threads, started once, that share one job between them: the scaler hands each a
// block of a large area's rows, so a whole frame is drawn by several cores at once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

// The parts a large job is split into here: one for each core this process may use, at
// most four (beyond that the memory, not the cores, sets the pace), and one where this
// build cannot start threads (a page built without them).
int machine_parts();

class RowWorkers {
 public:
  // helpers: the threads besides the caller's own.
  explicit RowWorkers(int helpers);
  RowWorkers(const RowWorkers&) = delete;
  RowWorkers& operator=(const RowWorkers&) = delete;
  ~RowWorkers();

  int parts() const { return static_cast<int>(threads_.size()) + 1; }

  // Runs job(part) once for every part in [0, parts()): part 0 on the calling thread, the
  // others on the helpers; returns when all have finished.
  void run(const std::function<void(int part)>& job);

 private:
  void serve(int part);

  std::mutex mutex_;
  std::condition_variable started_;
  std::condition_variable finished_;
  const std::function<void(int)>* job_ = nullptr;
  std::uint64_t round_ = 0;  // counts the jobs handed out, so a helper runs each once
  int running_ = 0;          // helpers still at the current job
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace rt
