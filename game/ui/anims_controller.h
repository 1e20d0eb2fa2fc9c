// AnimsController: plays a skeleton's `startingAnimation` once each time its object is activated, then
// hides the object. The first frame of the fresh pose is never shown (the graphic is clear for 0.01 s).
// A level start (ResetGameEvent) hides it at once.
// Scene fields: skeletonAnimation, skipTime, speed, clearColor, startingAnimation.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/motion/skeleton_graphic.h"

namespace ui {

class AnimsController : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> skeletonAnimation;
  /// Seconds of the animation skipped at its start.
  float skipTime = 0;
  float speed = 1;
  engine::Color clearColor{0, 0, 0, 0};
  std::string startingAnimation;

  /// Deactivates the object.
  void Close() { Owner().SetActive(false); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override { ResetAnim(); }
  void OnDestroy() override;

 private:
  void ResetAnim();
  void Completed();
  engine::Routine ShowAfterFirstFrame();
  engine::ListenerId completion_;
  bool subscribed_ = false;
};

}  // namespace ui
