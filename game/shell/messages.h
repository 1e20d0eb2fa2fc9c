// Messages: records carried by events of the game bus.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace shell {

class Messages {
 public:
  /// The drag limits handed to draggable items: set once, in this order.
  class AnchorsData {
   public:
    AnchorsData(engine::Ref<engine::SceneObject> bounds, engine::Ref<engine::SceneObject> max,
                engine::Ref<engine::SceneObject> min, engine::Ref<engine::SceneObject> offsetAnchor)
        : bounds(bounds), max(max), min(min), offsetAnchor(offsetAnchor) {}

    /// The area that limits dragging.
    const engine::Ref<engine::SceneObject> bounds;
    /// Marker of the upper corner of the allowed area.
    const engine::Ref<engine::SceneObject> max;
    /// Marker of the lower corner of the allowed area.
    const engine::Ref<engine::SceneObject> min;
    /// Element whose anchored position gives the drag offset.
    const engine::Ref<engine::SceneObject> offsetAnchor;
  };
};

}  // namespace shell
