/*
 * Turns a screen point into a canvas position that the other two methods truncate to a pixel. Call
 * ProcessTouch first, then IsTouchInTexture, and read the pixel only if that returned true.
 */
#include "game/painting/touch_position_processor.h"

namespace painting {

void TouchPositionProcessor::ProcessTouch(engine::Vec2 mousePosition) {
  if (!_elementRect || !_pixelData || _pixelData->TexureWidth() == 0 || _pixelData->TextureHeight() == 0) return;
  const engine::UiRect& rect = _elementRect->Rect();
  const engine::Vec2 size = rect.Size();
  if (size.x <= 0 || size.y <= 0 || rect.WorldMatrix().Determinant() == 0) return;
  // Local coordinates are measured from the pivot; shift them to the bottom-left corner.
  const engine::Vec2 local = rect.ScreenToLocal(mousePosition);
  const float w = float(_pixelData->TexureWidth()), h = float(_pixelData->TextureHeight());
  // With a 200 wide element, pivot 0.5 and a 400 wide canvas, local x = 50 gives (50 + 100) / (200
  // / 400) = 300.
  PositionInTexture = {(local.x + rect.pivot.x * size.x) / (size.x / w), (local.y + rect.pivot.y * size.y) / (size.y / h)};
}

bool TouchPositionProcessor::IsTouchInTexture() const {
  return _pixelData && _pixelData->IsPositionInTexture(int(PositionInTexture.x), int(PositionInTexture.y));
}

engine::Color32 TouchPositionProcessor::GetPixelAtTouchPosition() const {
  return _pixelData ? _pixelData->GetPixel(int(PositionInTexture.x), int(PositionInTexture.y)) : engine::Color32{};
}

}  // namespace painting
