// DeviceNotch: a simulated device's notch, drawn as a black shape over the picture in the safe-area inset
// it causes, so that a screen can be judged against what the phone would hide. The UI system draws it
// after the scenes; without a simulated device, or for a device without a notch, it draws nothing.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/platform/screen.h"

namespace engine {

class Renderer;

class DeviceNotch {
 public:
  /// The notch's convex outline in screen pixels (y up) on a screen of `screen` pixels with `safeArea`:
  /// on the side with the deepest inset (left or right in landscape, the top in portrait), centred along
  /// it; empty when the device has none or the screen has no inset there.
  static std::vector<Vec2> Outline(const DeviceProfile& device, Rect safeArea, Vec2 screen);
  /// Draws the simulated device's notch, if any.
  static void Draw(Renderer& renderer);
};

}  // namespace engine
