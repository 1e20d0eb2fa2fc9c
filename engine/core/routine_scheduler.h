// RoutineScheduler: the engine's list of started routines and the frame steps that resume them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Scene;

struct RoutineTask {
  std::uint64_t id = 0;
  Ref<Component> owner;
  Routine::Handle root;
  Routine::Handle leaf;  // the innermost suspended step
  WaitKind kind = WaitKind::None;
  double until = 0;
  std::int64_t parkedFrame = 0;
  std::function<bool()> predicate;
  RoutineHandle other;
  bool running = false;
  bool stopped = false;
  bool done = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Starts `routine` owned by `owner`: runs it at once until its first await.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;
  /// True while a routine owned by a component of `scene` is executing (between a resume and its next await).
  bool IsRunningIn(const Scene& scene) const;

  /// Real seconds until a waiting routine is due: a timed wait's remaining time (game time through the
  /// time scale), 0 for one that waits on frames, steps or a condition, infinity when none waits.
  double SecondsUntilDue() const;

  /// Frame steps.
  void ResumeFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

  static RoutineScheduler* Current();

 private:
  friend void detail::Park(Routine::Handle, WaitKind, double, std::function<bool()>, RoutineHandle);
  void Resume(RoutineTask& task);
  void Finish(RoutineTask& task);
  void Compact();
  RoutineTask* Find(std::uint64_t id) const;

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;      // routines being resumed right now
  int iterating_ = 0;  // frame steps walking the list right now
};

}  // namespace engine
