// ScreenManager: switches between the main menu and the level screen (built with the level screen).
// Holds the main canvas's layout-to-pixel factor for everything that turns layout sizes into pixels.
#pragma once

#include "engine/core/component.h"

namespace ui {

class ScreenManager : public engine::Component {
 public:
  /// The main canvas's scale factor: 1 until start-up stores the real one.
  static inline float MainCanvasScaleFactor = 1;
};

}  // namespace ui
