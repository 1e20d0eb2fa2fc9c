// ButtonAnim: a game button's tap feedback — a short pulse of its scale and a flashing white overlay —
// while `canClick` is set. Disabling the button stops all of its feedback.
// Scene fields: btn (default: the Button on this object), whiteImg, startColor, endColor, duration.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/motion/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace ui {

class ButtonAnim : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;
  /// A white picture over the button that flashes on a tap.
  engine::Ref<engine::Image> whiteImg;
  engine::Color startColor{1, 1, 1, 0};
  engine::Color endColor{1, 1, 1, 0.5f};
  /// Seconds of each half of the pulse.
  float duration = 0.6f;
  engine::Tween colorTween;
  /// The pulse plays on a tap.
  bool canClick = false;

  void UpdateButtonClickableState(bool value) { canClick = value; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Pulse();
  engine::Tween scaleTween_;
};

}  // namespace ui
