// SafeArea: narrows a full-screen panel horizontally to the screen's safe area (notches at the sides)
// and keeps its full height. Re-checked when enabled and whenever the screen changes while it is active,
// so rotations and resizes are followed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/screen.h"

namespace ui {

class SafeArea : public engine::Component {
 public:
  /// The panel's own rectangle.
  engine::UiRect* Panel = nullptr;
  /// Pixels; empty until the first application.
  engine::Rect LastSafeArea{0, 0, 0, 0};
  engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Unknown;

  /// Applies the safe area if it, or the orientation, changed.
  void Refresh();
  /// Anchors the panel to r's horizontal extent (pixels), full height.
  void ApplySafeArea(engine::Rect r);

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }
};

}  // namespace ui
