/*
 * Sizes and centres the board in the safe area, first turning the area's pixels into the parent's
 * units so that the parent's scale is not applied twice.
 */
#include "game/putin/board_fitter.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"

namespace putin {

void BoardFitter::Fit() {
  const engine::SceneObject* parent = Owner().Parent();
  const float parentScale = parent ? parent->Rect().LossyScale().x : 1;
  const engine::Rect safe = engine::Screen::SafeArea();
  // Written as negations so that a NaN is refused too.
  if (!(parentScale > 0) || !(safe.width > 0) || !(safe.height > 0) || !(referenceWidth > 0) || !(minHeight > 0))
    return;
  const float width = safe.width / parentScale, height = safe.height / parentScale;
  // A 1920 x 1080 area at parent scale 1 gives min(1.33, 1.66) = 1.33, so the board becomes 1440 x
  // 810 units.
  const float k = std::min(width / referenceWidth, height / minHeight);
  engine::UiRect& rect = Rect();
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {referenceWidth, height / k};
  rect.localScale = {k, k, 1};
  rect.SetPosition({safe.x + safe.width / 2, safe.y + safe.height / 2, 0});
}

}  // namespace putin
