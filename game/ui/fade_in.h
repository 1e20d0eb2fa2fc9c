// FadeIn: brings a picture to full opacity (and white) over 4 s when it starts, or on Fade().
// Scene fields: img (default: the image on this object).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace ui {

class FadeIn : public engine::Component {
 public:
  engine::Ref<engine::Image> img;

  /// Starts the 4 s fade from the current alpha.
  void Fade();

 protected:
  void Start() override { Fade(); }

 private:
  engine::Routine FadeRoutine();
};

}  // namespace ui
