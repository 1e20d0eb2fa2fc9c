/*
 * Counts the nearly white pixels left, using the canvas's own running count when the thresholds
 * agree and a scan otherwise.
 */
#include "game/painting/painting_completion_checker.h"

namespace painting {

int PaintingCompletionChecker::WhiteLeft() const {
  const PixelData* canvas = _pixelData.Get();
  if (!canvas) return 0;
  const float threshold = 255.0f - float(_colorThreshold);
  if (threshold == PixelData::kNearWhiteLuminance) return canvas->NearWhiteCount();
  int n = 0;
  for (engine::Color32 c : canvas->Pixels()) n += GetLiLuminance(c) > threshold;
  return n;
}

// The canvas is tested first because WhiteLeft returns 0 without one.
bool PaintingCompletionChecker::IsColored() const { return _pixelData && WhiteLeft() < _countThreshold; }

}  // namespace painting
