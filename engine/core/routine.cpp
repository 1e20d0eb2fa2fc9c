/*
 * Runs coroutines on behalf of components. Start puts a task in the list and runs it to its first
 * wait, Park records on the task what it now waits for, and the Resume passes continue the tasks
 * whose wait is met. Nested routines share one task: root is the outermost coroutine, leaf the one
 * to resume. Finished tasks stay in the list with an empty root until no routine runs and no pass
 * walks the list, and only then does Compact erase them.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
RoutineScheduler* gCurrent = nullptr;
// Slack for rounding in summed frame times: a wait until 1.0 is met at 0.9999995 instead of a
// frame later.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// The continuation is tested first because a nested routine carries the task pointer too, and its
// end must resume the parent, not mark the whole task done. The outermost routine returns a no-op
// handle, which gives control back to Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (h.promise().continuation) return h.promise().continuation;
  if (RoutineTask* task = h.promise().task) task->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
  // The task is shared with the outer routines, so an exception in a nested one ends them all once
  // control is back in Resume.
  if (task) task->stopped = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().continuation = parent;
  // Handing the task down lets a wait at any depth park the whole chain.
  child.promise().task = parent.promise().task;
  return child;
}

bool RoutineHandle::IsRunning() const {
  RoutineScheduler* s = RoutineScheduler::Current();
  return s && s->IsRunning(*this);
}

// Timed waits become absolute deadlines: 0.5 seconds requested at game time 2.0 sets until to 2.5.
void detail::Park(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate,
                  RoutineHandle other) {
  RoutineTask* task = h.promise().task;
  PLAYROOM_ASSERT(task, "a routine awaited a wait before it was started with StartRoutine");
  task->leaf = h;
  task->kind = kind;
  task->parkedFrame = Time::FrameCount();
  task->predicate = std::move(predicate);
  task->other = other;
  if (kind == WaitKind::GameTime) task->until = Time::GameTime() + seconds;
  else if (kind == WaitKind::Realtime) task->until = Time::Realtime() + seconds;
}

RoutineScheduler::RoutineScheduler() { gCurrent = this; }

RoutineScheduler::~RoutineScheduler() {
  for (auto& t : tasks_)
    if (t->root) t->root.destroy();
  // A scheduler constructed later may have replaced this one as current, and then it stays so.
  if (gCurrent == this) gCurrent = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return gCurrent; }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = Ref<Component>(&owner);
  task->root = routine.Release();
  task->root.promise().task = task.get();
  task->leaf = task->root;
  RoutineTask& t = *task;
  tasks_.push_back(std::move(task));
  // Copied out before Resume, because a routine that ends in its first run can be compacted away,
  // leaving t dangling.
  RoutineHandle handle{t.id};
  Resume(t);
  return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  // A wait reached during this run sets the kind again through Park.
  task.kind = WaitKind::None;
  task.running = true;
  ++depth_;
  task.leaf.resume();
  --depth_;
  task.running = false;
  if (task.done || task.stopped) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
  // A coroutine's frame must not be destroyed while it executes, as when a routine stops itself,
  // so only the flag is set and Resume calls Finish again afterwards.
  if (task.running) {
    task.stopped = true;  // destroyed once it suspends
    return;
  }
  if (task.root) task.root.destroy();
  task.root = {};
  task.leaf = {};
  task.done = true;
  if (depth_ == 0 && iterating_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return !t->root && !t->running; });
}

RoutineTask* RoutineScheduler::Find(std::uint64_t id) const {
  for (auto& t : tasks_)
    if (t->id == id) return t.get();
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (RoutineTask* t = Find(handle.id); t && t->root) Finish(*t);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  // Holds off Compact, which would shift the list under the index.
  ++iterating_;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& t = *tasks_[i];
    // Tasks whose owner is already destroyed are swept up along with those of this owner.
    if (t.root && (t.owner.Get() == &owner || !t.owner)) Finish(t);
  }
  --iterating_;
  if (iterating_ == 0 && depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  RoutineTask* t = Find(handle.id);
  // A routine stopped during its own run counts as ended at once, though its frame still exists.
  return t && t->root && !t->done && !t->stopped;
}

bool RoutineScheduler::IsRunningIn(const Scene& scene) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const std::unique_ptr<RoutineTask>& t) {
    // Parked routines do not count. Several tasks can be running at once when one routine starts
    // another.
    const Component* owner = t->owner.Get();
    return t->running && owner && owner->Owner().GetScene() == &scene;
  });
}

std::size_t RoutineScheduler::Count() const {
  return std::size_t(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->root && !t->stopped; }));
}

void RoutineScheduler::ResumeFixedStep() {
  ++iterating_;
  // Routines started during the pass are left out of it. The list may reallocate as they are
  // added, but t stays valid because the tasks are held by pointer.
  std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.root && !t.running && !t.stopped && t.kind == WaitKind::FixedStep) Resume(t);
  }
  --iterating_;
  if (iterating_ == 0 && depth_ == 0) Compact();
}

double RoutineScheduler::SecondsUntilDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const auto& task : tasks_) {
    const RoutineTask& t = *task;
    if (!t.root || t.running || t.stopped) continue;
    switch (t.kind) {
      // Game seconds are divided by the scale to get real ones: 1 second left at scale 0.5 is 2
      // real seconds.
      case WaitKind::GameTime:
        // Stopped game time never reaches the wait: only input or another source wakes the loop.
        if (Time::TimeScale() > 0) due = std::min(due, (t.until - Time::GameTime()) / Time::TimeScale());
        break;
      case WaitKind::Realtime: due = std::min(due, t.until - Time::Realtime()); break;
      case WaitKind::NextFrame:
      case WaitKind::EndOfFrame:
      case WaitKind::FixedStep:
      case WaitKind::Until: due = 0; break;
      case WaitKind::Routine:  // the awaited routine's own wait decides
      case WaitKind::None: break;
    }
  }
  // A deadline already passed gives a negative number, raised here to 0.
  return std::max(0.0, due);
}

void RoutineScheduler::ResumeFrame() {
  const std::int64_t frame = Time::FrameCount();
  ++iterating_;
  std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    // A routine parked during this frame waits for a later one, so a next-frame wait cannot end in
    // the frame that began it.
    if (!t.root || t.running || t.stopped || t.parkedFrame >= frame) continue;
    bool ready = false;
    switch (t.kind) {
      case WaitKind::GameTime: ready = Time::GameTime() + kTimeEpsilon >= t.until; break;
      case WaitKind::Realtime: ready = Time::Realtime() + kTimeEpsilon >= t.until; break;
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Until: ready = !t.predicate || t.predicate(); break;
      // An awaited routine that was already erased counts as ended. If it ends later in this same
      // pass, its waiter resumes in the next one.
      case WaitKind::Routine: ready = !IsRunning(t.other); break;
      default: break;
    }
    // The predicate may have stopped this routine.
    if (ready && t.root && !t.stopped) Resume(t);
  }
  --iterating_;
  if (iterating_ == 0 && depth_ == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++iterating_;
  std::size_t n = tasks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineTask& t = *tasks_[i];
    // There is no parkedFrame test, so a wait begun earlier in this frame ends in this pass. One
    // begun during the pass waits for the next, since each task is visited once.
    if (t.root && !t.running && !t.stopped && t.kind == WaitKind::EndOfFrame) Resume(t);
  }
  --iterating_;
  if (iterating_ == 0 && depth_ == 0) Compact();
}

}  // namespace engine
