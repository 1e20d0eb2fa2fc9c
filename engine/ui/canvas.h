// Canvas: the root of a UI tree. Its scaler makes the canvas a layout space of the reference
// resolution's height (match height): the canvas rectangle is the screen divided by the scale factor,
// and its scale is the factor, so one layout unit is ScaleFactor() pixels.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/layout_controller.h"

namespace engine {

class Canvas : public LayoutController {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  /// 0: match the width, 1: match the height (in between: a logarithmic blend).
  float matchWidthOrHeight = 1;
  /// Root canvases are drawn (and take the pointer) by ascending order, then in scene and root order.
  int sortingOrder = 0;

  /// Pixels per layout unit (the layout-to-pixel factor); a nested canvas has its root canvas's.
  float ScaleFactor() const;
  void SetLayout() override;

 protected:
  void Awake() override { SetLayout(); }
  void OnEnable() override { SetLayout(); }
};

}  // namespace engine
