// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine Blink() { while (true) { co_await Wait(0.5f); Toggle(); } }
//   StartRoutine(Blink());
//
// A routine runs at once until its first await. Stopping it (or deactivating or destroying its
// component's object) destroys its frame without resuming it. `co_await Other()` runs Other as a
// nested step of the same routine and continues when it returns.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineTask;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    std::coroutine_handle<> continuation;
    RoutineTask* task = nullptr;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();
  bool Valid() const { return bool(handle_); }

  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  /// Runs this routine as a nested step of the awaiting one.
  NestedAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
};

/// Identifies a started routine; a handle of a finished or stopped routine is inert.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
  /// True while the routine has neither finished nor been stopped.
  bool IsRunning() const;
};

enum class WaitKind { None, GameTime, Realtime, NextFrame, EndOfFrame, FixedStep, Until, Routine };

namespace detail {
/// Parks the awaiting routine on a wait condition.
void Park(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate, RoutineHandle other);
}  // namespace detail

/// Suspends for `seconds` of scaled game time (at least until the next frame).
struct Wait {
  float seconds = 0;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::GameTime, seconds, {}, {}); }
  void await_resume() const noexcept {}
};

/// Suspends for `seconds` of real time, unaffected by the time scale.
struct WaitRealtime {
  float seconds = 0;
  explicit WaitRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::Realtime, seconds, {}, {}); }
  void await_resume() const noexcept {}
};

/// Suspends until the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::NextFrame, 0, {}, {}); }
  void await_resume() const noexcept {}
};

/// Suspends until this frame has been drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::EndOfFrame, 0, {}, {}); }
  void await_resume() const noexcept {}
};

/// Suspends until the next fixed step.
struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::FixedStep, 0, {}, {}); }
  void await_resume() const noexcept {}
};

/// Suspends until the predicate is true (checked once a frame, from the next frame on).
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::Until, 0, predicate, {}); }
  void await_resume() const noexcept {}
};

/// Suspends while the predicate is true.
struct WaitWhile {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto p = predicate;
    detail::Park(h, WaitKind::Until, 0, [p] { return !p(); }, {});
  }
  void await_resume() const noexcept {}
};

/// Suspends until another started routine has finished or been stopped.
struct WaitForRoutine {
  RoutineHandle other;
  explicit WaitForRoutine(RoutineHandle o) : other(o) {}
  bool await_ready() const noexcept { return !other.IsRunning(); }
  void await_suspend(Routine::Handle h) const { detail::Park(h, WaitKind::Routine, 0, {}, other); }
  void await_resume() const noexcept {}
};

}  // namespace engine
