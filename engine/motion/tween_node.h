// TweenNode: one entry of the tween timeline, a tween or a sequence, stepped by TweenManager.
// Its own timeline runs from 0: the delay, then `loops` cycles. Moving along it (Goto) separates time
// from progress: the node turns a position into a cycle and a time within it and applies that.
// Internal to engine/motion; game code holds Tween handles.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/motion/tween_def.h"

namespace engine {

class SceneObject;

class TweenNode {
 public:
  virtual ~TweenNode() = default;

  std::uint64_t id = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool realtime = false;
  bool paused = false;
  bool independent = false;  // not matched by kill-by-target
  std::string tag;
  /// What the tween writes (null for plain values); a dead target ends the tween silently.
  Ref<Object> target;
  bool hasTarget = false;
  /// The scene object the target belongs to (kill-by-object also finds tweens of its components).
  Ref<SceneObject> owner;
  std::function<void()> onUpdate, onComplete, onKill;

  /// Position on its own timeline, seconds.
  double position = 0;
  std::int64_t bornFrame = -1;  // the frame it was added in (Time::FrameCount)
  bool started = false;    // start values captured
  bool completed = false;  // reached the end (in this pass)
  bool killed = false;
  bool nested = false;  // driven by a sequence

  /// Copies the settings every kind of definition has (delay, loops, callbacks...).
  template <class Def>
  void TakeSettings(const Def& def) {
    delay = def.delay;
    loops = def.loops;
    loopType = def.loopType;
    realtime = def.realtime;
    paused = def.paused;
    if constexpr (requires { def.independent; }) independent = def.independent;
    tag = def.id;
    onUpdate = def.onUpdate;
    onComplete = def.onComplete;
    onKill = def.onKill;
  }

  /// Seconds of one cycle.
  virtual float CycleDuration() const = 0;
  /// Delay plus all cycles; infinite for endless loops.
  double TotalDuration() const;
  bool TargetAlive() const { return !hasTarget || bool(target); }

  /// Moves to `pos`; true when this move reached the end.
  bool Goto(double pos);
  /// Jumps to the end of the timeline (of the current cycle when it loops forever).
  void GotoEnd();
  /// Back to the beginning: start values re-applied, completion cleared.
  void Rewind();
  /// Takes the start values now (tweens made with `from` do this at once).
  void EnsureStarted();

 protected:
  virtual void Capture() = 0;
  /// Applies time `cycleTime` (0..CycleDuration) of cycle `cycle`.
  virtual void ApplyCycle(int cycle, float cycleTime) = 0;
  /// Shows the very beginning (start values); callbacks do nothing.
  virtual void ApplyStart() { ApplyCycle(0, 0); }
  /// Called before applying a cycle other than the last one applied.
  virtual void OnCycleChange(int from, int to) { (void)from, (void)to; }
  virtual void OnRewind() {}

  int lastCycle_ = 0;
};

}  // namespace engine
