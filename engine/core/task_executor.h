// TaskExecutor: where worker jobs run. The game uses a WorkerPool (real threads); headless tests use
// an InlineExecutor, which runs jobs on the calling thread so that no test needs threads or sleeps.
#pragma once

#include <functional>
#include <string>

namespace engine {

class TaskExecutor {
 public:
  virtual ~TaskExecutor() = default;
  /// Runs `job` some time later (or at once), on whatever thread the executor owns.
  virtual void Post(std::function<void()> job) = 0;
  /// A short name for the log ("inline", "worker pool (3 threads)").
  virtual std::string Name() const = 0;
};

}  // namespace engine
