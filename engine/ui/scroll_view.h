// ScrollView: a view that a finger drags freely over content larger than itself (a long text), and
// that glides on after a flick, slowing down, until it stops or meets an end. The content is pinned at
// its top-left corner to the view's top-left corner; its size is its own. Put a RectMask on the view to
// clip what lies outside, and a raycast target (an Image) on it so that drags anywhere in it reach it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  /// What scrolls: a child of the view.
  Ref<SceneObject> content;
  bool vertical = true;
  bool horizontal = false;
  /// Share of the gliding speed that is left after one second (0: stops at release).
  float decelerationRate = 0.135f;
  /// A finger held still this long before it lifts leaves no glide (seconds).
  float stillBeforeRelease = 0.08f;

  /// The position changed (by a drag, a glide or a call): NormalizedPosition().
  Event<Vec2> onValueChanged;

  /// How far the content can move on each axis, layout units (its size less the view's, at least 0).
  Vec2 ScrollRange() const;
  /// How far it has moved from its rest, layout units: x to the right, y downwards through the content.
  Vec2 Offset() const { return offset_; }
  /// 0 to 1 per axis: x 0 shows the left edge; y 1 shows the top and 0 the bottom (as a scroll bar reads).
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  /// Moves the view over the content by `delta` layout units (y positive: further down), within the ends.
  void ScrollBy(Vec2 delta);
  /// Being dragged or still gliding.
  bool IsMoving() const { return dragging_ || velocity_.x != 0 || velocity_.y != 0; }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void Start() override { Apply(); }
  void Update() override;

 private:
  /// Clamps the offset and writes it to the content.
  void Apply();

  Vec2 offset_{};
  Vec2 velocity_{};  // layout units per second, in offset terms
  bool dragging_ = false;
  float sinceMove_ = 0;  // seconds since the dragging finger last moved
};

}  // namespace engine
