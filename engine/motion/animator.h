// Animator: plays an AnimatorController's state machine on its object. Triggers set by the game are
// consumed by the first transition they open; clip events call named operations on this object
// through SendMessage. Stepped in the motion phase after tweens. A disabled animator does not advance
// and keeps its pose; when its object is deactivated it returns to the default state.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/motion/animator_controller.h"

namespace engine {

class Animator : public Component {
 public:
  /// Resource path of the controller ("Animations/CompleteLevelWindow"), loaded on first use.
  std::string controllerPath;
  /// Multiplies the speed of every state.
  float speed = 1;
  /// Steps with real time, unaffected by the time scale.
  bool realtime = false;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  /// The controller in use (loading it from `controllerPath` if needed); null when there is none.
  const AnimatorController* Controller();

  /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const { return triggers_.count(std::string(trigger)) > 0; }

  /// Jumps to `state` from its start.
  void Play(std::string_view state) { Play(state, 0, 0); }
  /// Jumps to `state` at `normalizedTime` (0 = start, 1 = end of its clip). Only layer 0 exists.
  void Play(std::string_view state, int layer, float normalizedTime);

  /// Name of the current state ("" without a controller).
  const std::string& CurrentStateName();
  bool IsInState(std::string_view state, int layer = 0);
  /// Time in the current state over its clip's length: 1 at the end of the first pass, counting on past
  /// it (through the loops of a looping state, or while a clip that does not loop holds its end).
  float NormalizedTime() const;
  /// Seconds into the current state's clip.
  float StateTime() const { return time_; }

  /// Advances the state machine by `dt` seconds.
  void Advance(float dt);
  /// One frame's advance (game time, or real time with `realtime`); the frame loop calls it.
  void FrameStep();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Ready();
  void Enter(int state, float normalizedTime);
  bool TakeTriggeredTransition();
  const AnimatorController::Transition* ExitTransition() const;
  // Moves the clip time to `to`, firing the events passed and sampling the pose.
  void MoveClip(float to);
  void FireEvents(float from, float to, bool includeFrom);

  std::shared_ptr<const AnimatorController> controller_;
  bool loadTried_ = false;
  int state_ = -1;
  float time_ = 0;
  bool fresh_ = true;  // nothing played yet in this state: events at its very start still fire
  unsigned entries_ = 0;
  std::set<std::string> triggers_;
  std::set<std::string> reported_;
};

}  // namespace engine
