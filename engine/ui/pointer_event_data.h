// PointerEventData: what the event system tells a handler about the primary pointer.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;

struct PointerEventData {
  /// Screen pixels, y up.
  Vec2 position;
  Vec2 pressPosition;
  /// Movement since the previous event, pixels.
  Vec2 delta;
  /// 0: left mouse button or a finger.
  int button = 0;
  bool touch = false;
  /// The object the press went to (its down or click handler), if any.
  Ref<SceneObject> pointerPress;
  /// The object receiving drag events, if any.
  Ref<SceneObject> pointerDrag;
  /// The topmost raycast target under the pointer now.
  Ref<SceneObject> pointerCurrentRaycast;
  /// Whether the pointer moved past the drag threshold since it went down.
  bool dragging = false;
  /// False once a drag took the gesture over: the release will not click.
  bool eligibleForClick = false;
  /// The press was cancelled (the finger was taken away): its up and end-drag come without a click or drop.
  bool cancelled = false;
};

}  // namespace engine
