// SkeletonAnimsController: each activation shows one of two skeleton animations, alternating across
// every instance (the counter is shared), and hides itself when that animation completes.
// Scene fields: skeletonAnimation, skeletonAnimation2, onEnableEvent and onCloseEvent listeners.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/motion/skeleton_graphic.h"

namespace ui {

class SkeletonAnimsController : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> skeletonAnimation;
  engine::Ref<engine::SkeletonGraphic> skeletonAnimation2;
  engine::Event<> onEnableEvent;
  engine::Event<> onCloseEvent;
  /// Non-zero: the next activation shows the second animation.
  static inline int animsCounter = 0;

  /// The animation completed: hides the object.
  void Close();

 protected:
  void Awake() override;
  void OnEnable() override { ResetAnim(); }
  void OnDisable() override;

 private:
  void ResetAnim();
  engine::Ref<engine::SkeletonGraphic> subscribedTo_;
  engine::ListenerId completion_;
};

}  // namespace ui
