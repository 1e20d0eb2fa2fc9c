// BgComplete: the celebration backdrop behind a finished level. A burst graphic (`salut`) spins at a
// steady rate while the backdrop's animation plays; after `time` seconds the rate steps down to a stop
// and the backdrop hides itself, with the rate restored for the next time. Shared by the games' completion
// presentations (Jigsaw, Put-in, Painting).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/motion/animator.h"

namespace celebration {

class BgComplete : public engine::Component {
 public:
  /// The backdrop's animation; enabled while it runs, disabled once it has stopped. Scene.
  engine::Ref<engine::Animator> animator;
  /// The burst graphic that spins about its own z axis. Scene.
  engine::Ref<engine::SceneObject> salut;
  /// Current spin rate, turns per minute.
  float rotationsPerMinute = 10;
  /// How much the rate drops at each slow-down step (one every 0.1 s).
  float stopValue = 0.15f;
  /// Seconds at full rate before the slow-down; 0 or less: spins until StopRotation.
  float time = 1;
  /// The burst is spinning.
  bool rotate = false;
  /// The configured full rate, remembered at start and restored after each stop.
  float startSpeed = 0;
  /// The recorded spin routine (empty when none is recorded).
  engine::RoutineHandle rotationCorutine;

  /// Shows the backdrop and starts the spin and its animation.
  void StartRotation();
  /// Hides the burst at once if `stopNow`; slows a recorded spin down to a stop.
  void StopRotation(bool stopNow);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Routine RotationCorutine();
  engine::Routine StopRotationCorutine();
  bool startRequested_ = false;
  bool started_ = false;
};

}  // namespace celebration
