/*
 * Scrolls content by a single offset, measured from its top-left rest position. Dragging, gliding
 * and calls all change offset_ and then go through Apply, which clamps it, moves the content and
 * reports the change. OnDrag also builds up a velocity, which Update spends after release.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

Vec2 ScrollView::ScrollRange() const {
  const SceneObject* c = content.Get();
  if (!c) return {};
  const Vec2 view = Rect().Size(), size = c->Rect().Size();
  return {horizontal ? std::max(0.0f, size.x - view.x) : 0, vertical ? std::max(0.0f, size.y - view.y) : 0};
}

Vec2 ScrollView::NormalizedPosition() const {
  const Vec2 range = ScrollRange();
  // The y axis is flipped: 50 down a range of 200 reads 0.75. An axis with no range reads as its
  // start, 0 for x and 1 for y.
  return {range.x > 0 ? offset_.x / range.x : 0, range.y > 0 ? 1 - offset_.y / range.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  const Vec2 range = ScrollRange();
  offset_ = {Clamp01(position.x) * range.x, (1 - Clamp01(position.y)) * range.y};
  velocity_ = {};
  Apply();
}

void ScrollView::ScrollBy(Vec2 delta) {
  offset_ = offset_ + delta;
  Apply();
}

void ScrollView::Apply() {
  SceneObject* c = content.Get();
  if (!c) return;
  const Vec2 range = ScrollRange();
  const Vec2 before = offset_;
  offset_ = {std::clamp(offset_.x, 0.0f, range.x), std::clamp(offset_.y, 0.0f, range.y)};
  // An end stops the glide on that axis.
  if (offset_.x != before.x) velocity_.x = 0;
  if (offset_.y != before.y) velocity_.y = 0;
  UiRect& r = c->Rect();
  r.anchorMin = {0, 1};
  // Without horizontal scrolling the anchors span the view, so the content's width follows the
  // view's.
  r.anchorMax = {horizontal ? 0.0f : 1.0f, 1};
  r.pivot = {0, 1};
  const Vec2 position{-offset_.x, offset_.y};
  // Invoking only on a real move keeps repeated calls at an end silent.
  if (r.anchoredPosition.x != position.x || r.anchoredPosition.y != position.y) {
    r.anchoredPosition = position;
    onValueChanged.Invoke(NormalizedPosition());
  }
}

void ScrollView::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
  sinceMove_ = 0;
}

void ScrollView::OnDrag(PointerEventData& data) {
  if (!dragging_) return;
  const Vec2 a = Rect().ScreenToLocal(data.position - data.delta), b = Rect().ScreenToLocal(data.position);
  // The content follows the finger: a finger moving up shows what lies further down.
  const Vec2 step{horizontal ? a.x - b.x : 0, vertical ? b.y - a.y : 0};
  // The floor avoids dividing by a zero frame time.
  const float dt = std::max(Time::UnscaledDeltaTime(), 1e-3f);
  velocity_ = {Lerp(velocity_.x, step.x / dt, 0.5f), Lerp(velocity_.y, step.y / dt, 0.5f)};
  sinceMove_ = 0;
  ScrollBy(step);
}

void ScrollView::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  // A finger that stopped before it lifted meant to stop there.
  if (decelerationRate <= 0 || sinceMove_ > stillBeforeRelease) velocity_ = {};
}

void ScrollView::Update() {
  const float dt = Time::UnscaledDeltaTime();
  // Grows while the finger rests and is reset by each OnDrag, so OnEndDrag can tell a pause from a
  // flick.
  if (dragging_) sinceMove_ += dt;
  if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  // The power makes the slowing independent of frame rate: at 0.25, two steps of half a second
  // keep 0.5 each, together 0.25.
  const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  velocity_ = {velocity_.x * keep, velocity_.y * keep};
  // Decay alone only approaches zero, so slow speeds are cut to let the glide end and IsMoving
  // turn false.
  if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
  if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
  ScrollBy({velocity_.x * dt, velocity_.y * dt});
}

}  // namespace engine
