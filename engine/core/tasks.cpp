/*
 * Moves work between the main thread and the workers: jobs go out through an executor made on
 * first use, and their completions come back through a locked queue that Drain empties.
 */
#include "engine/core/tasks.h"

#include "engine/core/engine.h"
#include "engine/core/inline_executor.h"
#include "engine/core/worker_pool.h"

namespace engine {

Tasks::Tasks() = default;

Tasks::~Tasks() { Shutdown(); }

Tasks& Tasks::Current() { return Engine::Current().GetTasks(); }

void Tasks::UseExecutor(std::unique_ptr<TaskExecutor> executor) {
  executor_.reset();  // joins its workers before the new one starts
  executor_ = std::move(executor);
}

TaskExecutor& Tasks::Executor() {
  // After shutdown nothing runs any more: jobs wait in a queue that is never worked off.
  if (!executor_ && shutDown_) executor_ = std::make_unique<InlineExecutor>(InlineExecutor::Mode::Deferred);
  if (!executor_) {
    UseExecutor(std::make_unique<WorkerPool>(WorkerPool::DefaultThreadCount()));
    Log::Info("tasks: jobs run on a {}", executor_->Name());
  }
  return *executor_;
}

void Tasks::PostToMain(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(fn));
}

int Tasks::Drain() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue lets callbacks run without the lock, so one may call PostToMain; what
    // it adds waits for the next drain.
    due.swap(queue_);
  }
  for (auto& fn : due) fn();
  return int(due.size());
}

std::size_t Tasks::QueuedCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void Tasks::Shutdown() {
  shutDown_ = true;
  // Must happen before taking mutex_: a job still finishing needs that lock in PostToMain, and
  // joining its worker while holding it would deadlock.
  executor_.reset();
  std::lock_guard lock(mutex_);
  queue_.clear();
}

void detail::PostToMainThread(std::function<void()> fn) {
  if (Engine::Exists()) Engine::Current().GetTasks().PostToMain(std::move(fn));
}

}  // namespace engine
