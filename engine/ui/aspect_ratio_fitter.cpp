/*
 * Resizes the rectangle to the wanted ratio, from its own width or height or from the parent's
 * size. A ratio of zero or less leaves it untouched, as does a parent without area in the two
 * parent modes.
 */
#include "engine/ui/aspect_ratio_fitter.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

void AspectRatioFitter::SetLayout() {
  if (aspectRatio <= 0 || aspectMode == AspectMode::None) return;
  UiRect& r = Rect();
  switch (aspectMode) {
    case AspectMode::WidthControlsHeight: r.SetSizeWithCurrentAnchors(1, r.Size().x / aspectRatio); break;
    case AspectMode::HeightControlsWidth: r.SetSizeWithCurrentAnchors(0, r.Size().y * aspectRatio); break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      const Vec2 p = r.ParentSize();
      if (p.x <= 0 || p.y <= 0) return;
      const bool wider = p.x / p.y > aspectRatio;
      // A 1920 x 1080 parent is wider than ratio 1: fitting goes by height, 1080 x 1080, and
      // covering by width, 1920 x 1920.
      const bool byHeight = aspectMode == AspectMode::FitInParent ? wider : !wider;
      const Vec2 size = byHeight ? Vec2{p.y * aspectRatio, p.y} : Vec2{p.x, p.x / aspectRatio};
      r.anchorMin = {0, 0};
      r.anchorMax = {1, 1};
      r.anchoredPosition = {};
      // With the anchors stretched to the parent, sizeDelta is the difference from its size: 1080
      // - 1920 = -840 across.
      r.sizeDelta = size - p;
      break;
    }
    case AspectMode::None: break;
  }
}

}  // namespace engine
