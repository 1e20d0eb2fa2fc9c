// TransparentButton: an irregular button that reacts only on its visible pixels — touches where the
// picture's alpha is below `transperancy` go through. Put it on the object with the button's image.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace ui {

class TransparentButton : public engine::Component {
 public:
  float transperancy = 0.5f;

 protected:
  void Awake() override {
    if (auto* image = GetComponent<engine::Image>()) image->alphaHitTestMinimumThreshold = transperancy;
  }
};

}  // namespace ui
