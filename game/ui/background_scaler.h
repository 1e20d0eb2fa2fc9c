// BackgroundScaler: sizes a background to the canvas when it starts — on screens narrower than 16:9 to
// the canvas height (the fitter then sets the width), otherwise to the canvas width.
// Scene fields: layoutRect (default: this object), fitter (default: the fitter on this object), screenData.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "game/ui/metrics/screen_data.h"

namespace ui {

class BackgroundScaler : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> layoutRect;
  engine::Ref<engine::AspectRatioFitter> fitter;
  engine::Ref<ScreenData> screenData;

 protected:
  void Start() override;
};

}  // namespace ui
