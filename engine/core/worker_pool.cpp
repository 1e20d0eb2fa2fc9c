/*
 * Workers sleep on one condition variable until Post adds a job or the destructor raises
 * stopping_, with mutex_ guarding both the queue and the flag.
 */
#include "engine/core/worker_pool.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

WorkerPool::WorkerPool(int threads) {
  const int n = std::max(1, threads);
  threads_.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) threads_.emplace_back([this] { WorkLoop(); });
}

WorkerPool::~WorkerPool() {
  std::size_t dropped = 0;
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so a worker between testing the condition and falling asleep cannot miss
    // the wake-up.
    stopping_ = true;
    dropped = jobs_.size();
    jobs_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  if (dropped > 0) Log::Info("tasks: {} job(s) dropped at shutdown before they started", dropped);
}

void WorkerPool::Post(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

std::string WorkerPool::Name() const { return "worker pool (" + std::to_string(threads_.size()) + " threads)"; }

int WorkerPool::DefaultThreadCount() {
  const int cores = int(std::thread::hardware_concurrency());
  // hardware_concurrency may report 0, which still gives one worker; 8 cores give 4.
  return std::clamp(cores - 1, 1, 4);
}

void WorkerPool::WorkLoop() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs unlocked, so other workers can take jobs meanwhile and the job itself may Post.
    job();
  }
}

}  // namespace engine
