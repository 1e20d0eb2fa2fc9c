// ScreenMetrics: the main canvas's layout-to-pixel factor, in a library of its own so that the games
// can turn layout sizes into pixels without linking the menus. ScreenManager::MainCanvasScaleFactor
// names the same value.
#pragma once

namespace ui {

struct ScreenMetrics {
  /// The main canvas's scale factor: 1 until start-up stores the real one.
  static inline float MainCanvasScaleFactor = 1;
};

}  // namespace ui
