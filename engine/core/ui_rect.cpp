/*
 * Derives size, position and transforms from the stored anchors and offsets each time they are
 * asked for, caching nothing. Sizes and matrices recurse through the parents up to the root, so a
 * change to a parent shows in its children at the next call. The setters work backwards, changing
 * only the stored offsets and leaving the anchors alone.
 */
#include "engine/core/ui_rect.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

Vec2 UiRect::ParentSize() const {
  if (SceneObject* p = owner_.Parent()) return p->Rect().Size();
  return owner_.GetScene() ? owner_.GetScene()->RootSize() : Vec2{};
}

Vec2 UiRect::ParentRectMin() const {
  if (SceneObject* p = owner_.Parent()) return p->Rect().LocalRect().Min();
  return {};
}

// Anchors 0 to 1 in a parent 800 wide with sizeDelta.x -20 give 780; when the anchors coincide,
// the size is sizeDelta alone.
Vec2 UiRect::Size() const { return Vec2::Scale(anchorMax - anchorMin, ParentSize()) + sizeDelta; }

Rect UiRect::LocalRect() const {
  Vec2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec3 UiRect::LocalPosition() const {
  Vec2 anchor{Lerp(anchorMin.x, anchorMax.x, pivot.x), Lerp(anchorMin.y, anchorMax.y, pivot.y)};
  // For a parent 800 wide with a centred pivot, the minimum is -400 and an anchor of 0.5 adds 400,
  // so anchoredPosition 0 lands on the parent's pivot.
  Vec2 p = ParentRectMin() + Vec2::Scale(anchor, ParentSize()) + anchoredPosition;
  return {p, localZ};
}

void UiRect::SetLocalPosition(Vec3 p) {
  Vec3 current = LocalPosition();
  // Shifting by the difference avoids solving for the anchors, since anchoredPosition enters
  // LocalPosition as a plain sum.
  anchoredPosition += p.xy() - current.xy();
  localZ = p.z;
}

Affine UiRect::LocalMatrix() const {
  // A tilt about y narrows x and one about x narrows y: 60 degrees halves the extent.
  float sx = localScale.x * std::cos(localEulerAngles.y * kDeg2Rad);
  float sy = localScale.y * std::cos(localEulerAngles.x * kDeg2Rad);
  return Affine::Translate(LocalPosition().xy()) * Affine::Rotate(localEulerAngles.z) * Affine::Scale({sx, sy});
}

Affine UiRect::WorldMatrix() const {
  Affine local = LocalMatrix();
  if (SceneObject* p = owner_.Parent()) return p->Rect().WorldMatrix() * local;
  return local;
}

Vec3 UiRect::Position() const {
  Affine w = WorldMatrix();
  return {w.tx, w.ty, localZ};
}

void UiRect::SetPosition(Vec3 world) {
  Affine parent = owner_.Parent() ? owner_.Parent()->Rect().WorldMatrix() : Affine{};
  Vec2 local = parent.Inverse().Apply(world.xy());
  // The depth skips the parent's transform, matching Position, which returns localZ unchanged.
  SetLocalPosition({local, world.z});
}

std::array<Vec2, 4> UiRect::WorldCorners() const {
  Affine w = WorldMatrix();
  Rect r = LocalRect();
  return {w.Apply({r.x, r.y}), w.Apply({r.x, r.y + r.height}), w.Apply({r.x + r.width, r.y + r.height}),
          w.Apply({r.x + r.width, r.y})};
}

Vec3 UiRect::LossyScale() const {
  Vec3 s = localScale;
  for (SceneObject* p = owner_.Parent(); p; p = p->Parent()) s = Vec3::Scale(s, p->Rect().localScale);
  return s;
}

float UiRect::WorldRotation() const {
  float r = localEulerAngles.z;
  for (SceneObject* p = owner_.Parent(); p; p = p->Parent()) r += p->Rect().localEulerAngles.z;
  // The sum is not wrapped: 200 degrees under a parent at 200 gives 400.
  return r;
}

Vec2 UiRect::ScreenToLocal(Vec2 screen) const { return WorldMatrix().Inverse().Apply(screen); }
Vec2 UiRect::LocalToScreen(Vec2 local) const { return WorldMatrix().Apply(local); }

bool UiRect::ContainsScreenPoint(Vec2 screen) const {
  Affine w = WorldMatrix();
  // A zero scale flattens the rectangle to a line or point, which has no inverse and so contains
  // nothing.
  if (w.Determinant() == 0) return false;
  return LocalRect().Contains(w.Inverse().Apply(screen));
}

void UiRect::SetSizeWithCurrentAnchors(int axis, float size) {
  Vec2 parent = ParentSize();
  // Solves Size() for sizeDelta: a width of 300 with anchors 0 to 1 in a parent of 800 needs -500.
  if (axis == 0) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.x;
  else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.y;
}

void UiRect::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
  pivot = {0.5f, 0.5f};
}

}  // namespace engine
