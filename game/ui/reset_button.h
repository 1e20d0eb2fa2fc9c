// ResetButton: a picture that a fade may leave transparent gets its full alpha back when disabled.
// Scene fields: img (default: the image on this object).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace ui {

class ResetButton : public engine::Component {
 public:
  engine::Ref<engine::Image> img;

 protected:
  void OnDisable() override {
    if (!img) img = GetComponent<engine::Image>();
    if (img) img->color.a = 1;
  }
};

}  // namespace ui
