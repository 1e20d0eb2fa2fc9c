/*
 * Sizes and scales a root canvas so that its rectangle times its scale covers the screen; a nested
 * canvas climbs to the outer ones for its scale and skips the layout.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {

float Canvas::ScaleFactor() const {
  if (SceneObject* parent = Owner().Parent()) {
    // A nested canvas draws at its root canvas's scale.
    const Canvas* outer = parent->GetComponentInParent<Canvas>();
    return outer ? outer->ScaleFactor() : 1;
  }
  if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  Vec2 screen = Rect().ParentSize();
  if (screen.x <= 0 || screen.y <= 0) return 1;
  float logW = std::log2(screen.x / referenceResolution.x), logH = std::log2(screen.y / referenceResolution.y);
  // Blending exponents lets opposite ratios cancel: width 2x and height 0.5x at match 0.5 give 2^0
  // = 1, where a plain average gives 1.25.
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

void Canvas::SetLayout() {
  if (Owner().Parent()) return;  // a nested canvas is laid out by its parents
  UiRect& r = Rect();
  const Vec2 screen = r.ParentSize();
  const float scale = ScaleFactor();
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = screen * 0.5f;
  // A 2560 x 1440 screen at scale 4/3 becomes 1920 x 1080 units.
  r.sizeDelta = screen / scale;
  r.localScale = {scale, scale, 1};
  r.localEulerAngles = {};
}

}  // namespace engine
