// UiRect: the layout rectangle every scene object carries.
// Stored: anchors, anchored position, size delta, pivot, scale and rotation; everything else is derived.
// With P the parent's size: size = (anchorMax - anchorMin) * P + sizeDelta; the pivot sits at
// parentRectMin + lerp(anchorMin, anchorMax, pivot) * P + anchoredPosition; the local origin is the pivot.
// World space is screen pixels, y-up, origin at the bottom-left corner. A root object's parent is the screen.
#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

class UiRect {
 public:
  explicit UiRect(SceneObject& owner) : owner_(owner) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec3 localScale{1, 1, 1};
  /// Degrees; z turns in the plane, x and y tilt (drawn as the orthographic squash of the tilt).
  Vec3 localEulerAngles{};
  /// Depth of the local position; kept, not drawn.
  float localZ = 0;

  /// The parent's size in its own layout units (the screen in pixels for a root).
  Vec2 ParentSize() const;
  /// Size in layout units.
  Vec2 Size() const;
  /// The rectangle in local coordinates: min = -pivot * size.
  Rect LocalRect() const;
  /// The pivot's position in the parent's local coordinates.
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);

  /// Local to parent-local transform: translate · rotate · scale (with the tilts).
  Affine LocalMatrix() const;
  /// Local to world (screen pixels).
  Affine WorldMatrix() const;
  /// The pivot in world space.
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  /// World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> WorldCorners() const;
  /// World scale (product of the local scales up to the root).
  Vec3 LossyScale() const;
  /// World rotation around z, degrees.
  float WorldRotation() const;

  Vec2 ScreenToLocal(Vec2 screen) const;
  Vec2 LocalToScreen(Vec2 local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  /// Sets sizeDelta so that Size() on the axis (0 = x, 1 = y) equals `size`.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Fills the parent: anchors at its corners, no offsets, pivot at the centre.
  void Stretch();

  SceneObject& Owner() const { return owner_; }

 private:
  Vec2 ParentRectMin() const;
  SceneObject& owner_;
};

}  // namespace engine
