/*
 * Fits the background once, on start, to a single canvas dimension.
 */
#include "game/ui/background_scaler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/ui/screen_aspect.h"

namespace ui {

void BackgroundScaler::Start() {
  if (!layoutRect) layoutRect = &Owner();
  if (!fitter) fitter = GetComponent<engine::AspectRatioFitter>();
  if (!screenData) {
    engine::Log::Error("BackgroundScaler on \"{}\" has no ScreenData; the background keeps its size", Owner().Name());
    return;
  }
  const float aspect = ScreenAspect();
  // A 4:3 screen, about 1.33, is below 1.78 and takes the height; a ratio equal to 16:9 takes the
  // width. Axis 1 is vertical, axis 0 horizontal.
  if (aspect < 16.f / 9.f) {
    if (fitter) fitter->aspectMode = engine::AspectRatioFitter::AspectMode::HeightControlsWidth;
    layoutRect->Rect().SetSizeWithCurrentAnchors(1, screenData->Height());
  } else {
    layoutRect->Rect().SetSizeWithCurrentAnchors(0, screenData->Width());
  }
}

}  // namespace ui
