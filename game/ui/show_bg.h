// ShowBG: fades a background in (endColor to startColor over 0.3 s) each time it is enabled, unless blocked.
// Scene fields: img (default: the image on this object), startColor, endColor.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/motion/tween.h"
#include "engine/ui/image.h"

namespace ui {

class ShowBG : public engine::Component {
 public:
  engine::Ref<engine::Image> img;
  engine::Color startColor = engine::Color::White();
  engine::Color endColor{1, 1, 1, 0};
  engine::Tween tweenBase;
  bool block = false;

  void Block(bool value) { block = value; }

 protected:
  void Awake() override {
    if (!img) img = GetComponent<engine::Image>();
  }
  void OnEnable() override {
    if (!block && img) tweenBase = engine::Tween::Tint(*img, {.start = endColor, .to = startColor, .duration = 0.3f});
  }
};

}  // namespace ui
