// Screen changes a test makes in the middle of a level on the headless window: a window of some size
// (with a safe area of its own, or none), or a simulated device; and whether an object lies inside the
// safe area as it is now.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/backend/null/null_window.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"

namespace testing_support {

/// One screen a level is carried over to, with the words a failure names it by.
struct ScreenShape {
  const char* what;
  std::function<void(engine::NullWindow&)> apply;
};

/// A window of `size` pixels, with `safe` as its safe area (none: the whole window); no device.
inline std::function<void(engine::NullWindow&)> WindowShape(engine::Vec2 size,
                                                            std::optional<engine::Rect> safe = std::nullopt) {
  return [size, safe](engine::NullWindow& window) {
    engine::Screen::StopSimulation();
    engine::Screen::SetSafeArea(safe);
    window.Resize(size);
  };
}

/// A simulated device by name ("phone", "tablet", "iPhoneX"...), whatever the window's size.
inline std::function<void(engine::NullWindow&)> DeviceShape(const char* name) {
  return [name](engine::NullWindow&) { engine::Screen::SimulateDevice(name); };
}

/// Shapes of every kind, one after another: a notched phone, a tablet, a 4:3 window with a notch of its
/// own on the left, a wide phone, a 16:9 window.
inline std::vector<ScreenShape> ScreensOfEveryShape() {
  return {
      {"a phone with a notch", DeviceShape("iPhoneX")},
      {"a tablet", DeviceShape("tablet")},
      {"a 4:3 window with a notch on the left", WindowShape({1440, 1080}, engine::Rect{90, 0, 1350, 1080})},
      {"a wide phone", DeviceShape("phone")},
      {"a 16:9 window", WindowShape({1920, 1080})},
  };
}

/// Every corner of `o` inside the screen's safe area (a pixel of rounding allowed).
inline bool InsideSafeArea(const engine::SceneObject& o) {
  const engine::Rect safe = engine::Screen::SafeArea();
  for (engine::Vec2 c : o.Rect().WorldCorners())
    if (c.x < safe.x - 1 || c.y < safe.y - 1 || c.x > safe.x + safe.width + 1 || c.y > safe.y + safe.height + 1)
      return false;
  return true;
}

}  // namespace testing_support
