// InlineExecutor: runs worker jobs on the thread that posts them, for deterministic headless tests.
// Immediate: a job runs inside Post. Deferred: jobs wait until RunPending(), so a test can cancel a
// job before it starts or run one step by step. Main thread only.
#pragma once

#include <deque>
#include <functional>

#include "engine/core/task_executor.h"

namespace engine {

class InlineExecutor : public TaskExecutor {
 public:
  enum class Mode { Immediate, Deferred };
  explicit InlineExecutor(Mode mode = Mode::Immediate) : mode_(mode) {}

  void Post(std::function<void()> job) override;
  std::string Name() const override { return mode_ == Mode::Immediate ? "inline" : "inline (deferred)"; }

  /// Deferred mode: runs the queued jobs in order, including jobs they post; returns how many ran.
  int RunPending();
  /// Deferred mode: runs the oldest queued job; false when none waits.
  bool RunNext();
  std::size_t PendingCount() const { return queue_.size(); }

 private:
  Mode mode_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace engine
