// HideBtn: fades a button away (Hide), and plays its clip each time it is enabled unless blocked.
// Scene fields: img and animationComp (default: the image and clip player on this object),
// startColor, endColor, alwaysAnimate.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/motion/clip_player.h"
#include "engine/motion/tween.h"
#include "engine/ui/image.h"

namespace ui {

class HideBtn : public engine::Component {
 public:
  engine::Ref<engine::Image> img;
  engine::Color startColor = engine::Color::White();
  engine::Color endColor{1, 1, 1, 0};
  engine::Tween tweenBase;
  engine::Ref<engine::ClipPlayer> animationComp;
  bool block = false;
  /// Play the clip on enable even when blocked.
  bool alwaysAnimate = false;

  void Block(bool value) { block = value; }
  /// Tweens the picture from startColor to endColor over 0.5 s.
  void Hide();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool started_ = false;
};

}  // namespace ui
