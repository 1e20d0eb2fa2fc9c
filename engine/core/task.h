// Task<T>: the handle of a job started with Tasks::Run. The job runs on a worker; what it returns is
// handed to the main thread when the frame loop drains continuations, and only then does the task
// count as finished: Status(), Then/Finally callbacks and awaiting routines all see the result in that
// phase, never in the middle of a frame's code. A cancelled task (its token cancelled before the
// result was handed over) keeps no result and runs no Then callbacks.
//
//   Task<int> t = Tasks::Current().Run([](const CancelToken& c) { return CountZones(c); });
//   t.Then(*this, [this](int& zones) { ... });          // main thread, skipped once `this` is gone
//   std::optional<int> zones = co_await t;               // inside a Routine: empty if cancelled/failed
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/cancel_token.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

enum class TaskStatus { Pending, Done, Cancelled, Failed };

namespace detail {
/// Queues `fn` for the current engine's next continuation drain (dropped when no engine runs).
void PostToMainThread(std::function<void()> fn);

template <class T>
struct TaskState {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  explicit TaskState(CancelToken t) : token(std::move(t)) {}

  CancelToken token;
  // Written by the worker before it hands the task over; read by the main thread after.
  TaskStatus workerStatus = TaskStatus::Pending;
  std::optional<Value> value;
  // Main thread only.
  TaskStatus status = TaskStatus::Pending;
  std::vector<std::function<void(TaskState&)>> continuations;

  /// Main thread, in the drain: publishes the worker's outcome and runs the continuations.
  void Complete() {
    status = token.IsCancelled() ? TaskStatus::Cancelled : workerStatus;
    if (status != TaskStatus::Done) value.reset();
    RunContinuations();
  }
  void RunContinuations() {
    auto due = std::move(continuations);
    continuations.clear();
    for (auto& fn : due) fn(*this);
  }
};
}  // namespace detail

template <class T>
class Task {
 public:
  using Value = typename detail::TaskState<T>::Value;
  /// What awaiting the task yields: the result (bool for a void job), empty/false unless it succeeded.
  using AwaitResult = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  bool Valid() const { return state_ != nullptr; }
  /// The outcome as the main thread sees it (Pending until the drain that hands the result over).
  TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Cancelled; }
  bool IsFinished() const { return Status() != TaskStatus::Pending; }
  /// Asks the job to stop (it sees its token cancelled) and drops its result if it still comes.
  void Cancel() const {
    if (state_) state_->token.Cancel();
  }
  const CancelToken* Token() const { return state_ ? &state_->token : nullptr; }
  /// The result after success (the Then callbacks may have moved it out), else null.
  Value* Result() const {
    return state_ && state_->status == TaskStatus::Done && state_->value ? &*state_->value : nullptr;
  }

  /// Calls `fn(result&)` (`fn()` for a void job) on the main thread when the task succeeds, unless
  /// `owner` is destroyed by then. On a finished task it runs at the next drain.
  template <class Fn>
  void Then(const Object& owner, Fn fn) const {
    Continue(owner.Handle(), [fn = std::move(fn)](detail::TaskState<T>& s) mutable {
      if (s.status != TaskStatus::Done) return;
      if constexpr (std::is_void_v<T>) fn();
      else fn(*s.value);
    });
  }
  /// Calls `fn(status)` on the main thread whatever the outcome (after the Then callbacks added before it).
  template <class Fn>
  void Finally(const Object& owner, Fn fn) const {
    Continue(owner.Handle(), [fn = std::move(fn)](detail::TaskState<T>& s) mutable { fn(s.status); });
  }

  struct Awaiter {
    std::shared_ptr<detail::TaskState<T>> state;
    bool await_ready() const noexcept { return !state || state->status != TaskStatus::Pending; }
    void await_suspend(Routine::Handle h) const {
      auto s = state;
      detail::Park(h, WaitKind::Until, 0, [s] { return s->status != TaskStatus::Pending; }, {});
    }
    /// Takes the result: a second await of the same task finds it moved out.
    AwaitResult await_resume() const {
      const bool ok = state && state->status == TaskStatus::Done && state->value;
      if constexpr (std::is_void_v<T>) {
        return ok;
      } else {
        if (!ok) return std::nullopt;
        return std::optional<T>(std::move(*state->value));
      }
    }
  };
  /// Suspends the routine until the task is finished (at least until the frame after the await).
  Awaiter operator co_await() const noexcept { return {state_}; }

 private:
  template <class Fn>
  void Continue(const std::shared_ptr<ObjectHandle>& owner, Fn fn) const {
    if (!state_) return;
    std::weak_ptr<ObjectHandle> alive = owner;
    auto bound = [alive, fn = std::move(fn)](detail::TaskState<T>& s) mutable {
      auto handle = alive.lock();
      if (handle && handle->object) fn(s);
    };
    state_->continuations.push_back(std::move(bound));
    if (state_->status != TaskStatus::Pending)
      detail::PostToMainThread([s = state_] { s->RunContinuations(); });
  }

  std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
