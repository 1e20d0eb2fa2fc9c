// WorkerPool: a fixed set of worker threads taking jobs from one queue in order. Destroying the pool
// drops the jobs that have not started and waits for the running ones to return.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/task_executor.h"

namespace engine {

class WorkerPool : public TaskExecutor {
 public:
  /// Starts `threads` workers (at least one).
  explicit WorkerPool(int threads);
  ~WorkerPool() override;
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Thread-safe.
  void Post(std::function<void()> job) override;
  std::string Name() const override;
  int ThreadCount() const { return int(threads_.size()); }
  /// Workers for this machine: one less than its cores, between 1 and 4.
  static int DefaultThreadCount();

 private:
  void WorkLoop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
