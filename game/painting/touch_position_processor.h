// TouchPositionProcessor: maps a screen point onto the pixels of the canvas an element shows, undoing
// the scale, rotation and placement of the element and of its parents.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/painting/pixel_data.h"

namespace painting {

class TouchPositionProcessor {
 public:
  TouchPositionProcessor(engine::Ref<PixelData> pixelData, engine::Ref<engine::SceneObject> elementRect)
      : _elementRect(std::move(elementRect)), _pixelData(std::move(pixelData)) {}

  /// The last mapped position in canvas pixels, with fractions, from the bottom-left corner; (0, 0) at first.
  engine::Vec2 PositionInTexture{0, 0};

  /// Maps `mousePosition` (screen pixels, y up) into the canvas and stores it in PositionInTexture.
  void ProcessTouch(engine::Vec2 mousePosition);
  /// Whether the mapped position, truncated toward zero, is a paintable position of the canvas.
  bool IsTouchInTexture() const;
  /// The canvas pixel under the mapped position; only after IsTouchInTexture().
  engine::Color32 GetPixelAtTouchPosition() const;

 private:
  engine::Ref<engine::SceneObject> _elementRect;
  engine::Ref<PixelData> _pixelData;
};

}  // namespace painting
