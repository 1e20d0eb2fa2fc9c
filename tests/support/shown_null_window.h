// The headless window as if it had a display: every frame runs the render phase the way it does in a
// real window (drawn and presented only when it looks different), into the test's software surface.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/backend/null/null_window.h"
#include "engine/backend/texture.h"

namespace testing_support {

class ShownNullWindow : public engine::NullWindow {
 public:
  using NullWindow::NullWindow;
  bool HasDisplay() const override { return true; }
  bool TakeRedrawRequest() override { return std::exchange(lostPicture, false); }
  /// Set to pretend the window was uncovered: the next frame is drawn again.
  bool lostPicture = false;
};

/// The first pixel where two pictures differ, as "(x, y)", or empty when they are identical.
inline std::string FirstDifference(const engine::Texture& a, const engine::Texture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return {};
}

/// The largest difference of any channel (alpha included) between two pictures; 256 when their sizes differ.
inline int LargestDifference(const engine::Texture& a, const engine::Texture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 256;
  int most = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const engine::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
    }
  return most;
}

}  // namespace testing_support
