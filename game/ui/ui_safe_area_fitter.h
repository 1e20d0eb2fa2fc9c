// UISafeAreaFitter: fits one element into the screen's safe area — anchored to it exactly, one edge
// moved clear of the unsafe border, or shifted away from it. Rectangles are screen pixels.
#pragma once

#include "engine/core/ui_rect.h"
#include "game/ui/fitment_type.h"

namespace ui {

class UISafeAreaFitter {
 public:
  /// Anchors `trans` exactly to the safe area.
  static void FitInSafeArea(engine::UiRect& trans);
  /// Moves the anchor edge on `fitmentType`'s side clear of the unsafe border, narrowed by `offset` pixels;
  /// only when the safe area is smaller than the screen on both axes.
  static void FitInSafeArea(engine::UiRect& trans, FitmentType fitmentType, float offset);
  /// Shifts the anchored position away from the unsafe border on that side (the offset counts twice).
  static void MoveInSafeArea(engine::UiRect& trans, FitmentType fitmentType, float offset);
};

}  // namespace ui
