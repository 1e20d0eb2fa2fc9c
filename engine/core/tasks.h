// Tasks: the engine's worker jobs. Run() hands a job to the executor (a WorkerPool made on first use,
// or what UseExecutor installed: tests install an InlineExecutor) and returns its Task. Whatever a job
// sends back reaches the main thread through one queue, drained once a frame by Engine::Frame right
// after Update and before routines resume, so a routine awaiting a task continues in the frame its
// result arrived.
//
// Thread contract: a job must not touch scene objects, components, Textures, Resources or the audio
// system; it works on data it owns (copies of pixels, plain values) and may call Log. Everything else
// here is main-thread only, except PostToMain, which any thread may call.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/task_executor.h"

namespace engine {

class Tasks {
 public:
  Tasks();
  ~Tasks();
  Tasks(const Tasks&) = delete;
  Tasks& operator=(const Tasks&) = delete;

  /// The running engine's tasks.
  static Tasks& Current();

  /// Replaces the executor; the old one is shut down first (its unstarted jobs never finish), so
  /// install it before starting tasks.
  void UseExecutor(std::unique_ptr<TaskExecutor> executor);
  /// The executor, a WorkerPool made on first use when none was installed.
  TaskExecutor& Executor();
  /// Whether an executor is installed or was made already.
  bool HasExecutor() const { return executor_ != nullptr; }

  /// Starts `job` on the executor. It is called as `job(token)` if it takes a `const CancelToken&`,
  /// else `job()`; it is skipped when the token is cancelled before it starts. An exception thrown by
  /// the job is logged and fails the task.
  template <class Fn>
  auto Run(Fn job, CancelToken token = {});

  /// Queues `fn` to run on the main thread at the next drain. Thread-safe.
  void PostToMain(std::function<void()> fn);
  /// Runs what was queued before this call, in order; returns how many ran. Main thread.
  int Drain();
  /// Calls queued and not yet drained.
  std::size_t QueuedCount() const;
  /// Stops the executor (waits for running jobs) and drops the queue; the engine does this first
  /// when it shuts down, before any scene object goes.
  void Shutdown();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::unique_ptr<TaskExecutor> executor_;
  bool shutDown_ = false;
};

namespace detail {
template <class R, class Fn>
void RunTaskJob(TaskState<R>& state, Fn& job) {
  if (state.token.IsCancelled()) {
    state.workerStatus = TaskStatus::Cancelled;
    return;
  }
  try {
    if constexpr (std::is_void_v<R>) {
      if constexpr (std::is_invocable_v<Fn&, const CancelToken&>) job(std::as_const(state.token));
      else job();
      state.value.emplace();
    } else {
      if constexpr (std::is_invocable_v<Fn&, const CancelToken&>) state.value.emplace(job(std::as_const(state.token)));
      else state.value.emplace(job());
    }
    state.workerStatus = TaskStatus::Done;
  } catch (const std::exception& e) {
    Log::Error("task failed: {}", e.what());
    state.workerStatus = TaskStatus::Failed;
  } catch (...) {
    Log::Error("task failed with an unknown exception");
    state.workerStatus = TaskStatus::Failed;
  }
}

template <class Fn>
struct TaskResultOf {
  using type = typename std::conditional_t<std::is_invocable_v<Fn&, const CancelToken&>,
                                           std::invoke_result<Fn&, const CancelToken&>,
                                           std::invoke_result<Fn&>>::type;
};
}  // namespace detail

template <class Fn>
auto Tasks::Run(Fn job, CancelToken token) {
  using R = typename detail::TaskResultOf<Fn>::type;
  auto state = std::make_shared<detail::TaskState<R>>(std::move(token));
  Executor().Post([this, state, job = std::move(job)]() mutable {
    detail::RunTaskJob(*state, job);
    PostToMain([state] { state->Complete(); });
  });
  return Task<R>(state);
}

}  // namespace engine
