// PaintingCompletionChecker: a canvas counts as coloured when fewer than `_countThreshold` of its
// pixels are still nearly white. The canvas keeps that count as it is painted, so the check is a
// comparison, not a scan.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/painting/pixel_data.h"

namespace painting {

class PaintingCompletionChecker : public engine::Component {
 public:
  /// A pixel is nearly white when its luminance exceeds 255 minus this.
  int _colorThreshold = 10;
  /// Coloured when fewer nearly white pixels than this remain.
  int _countThreshold = 50;

  /// The canvas to check.
  void SetPixelData(engine::Ref<PixelData> pixelData) { _pixelData = std::move(pixelData); }
  /// Whether the canvas counts as coloured (false without a canvas).
  bool IsColored() const;
  /// The nearly white pixels left (a full count when the threshold differs from the canvas's own).
  int WhiteLeft() const;
  /// 0.2126 r + 0.7152 g + 0.0722 b, alpha ignored.
  static float GetLiLuminance(engine::Color32 color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
  }

 private:
  engine::Ref<PixelData> _pixelData;
};

}  // namespace painting
