// AspectRatioFitter: keeps its rectangle at `aspectRatio` (width / height) — one side following the
// other, or fitted inside / covering the parent's rectangle, centred.
#pragma once

#include "engine/ui/layout_controller.h"

namespace engine {

class AspectRatioFitter : public LayoutController {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;

  void SetLayout() override;
};

}  // namespace engine
