#include "game/ui/metrics/screen_data.h"

namespace ui {

float ScreenData::Width() const { return canvasRect ? canvasRect->Rect().Size().x : 0; }
float ScreenData::Height() const { return canvasRect ? canvasRect->Rect().Size().y : 0; }
float ScreenData::Scale() const { return canvasRect ? canvasRect->Rect().localScale.x : 0; }

engine::Vec2 ScreenData::TransfromScreenCoordToCanvas(engine::Vec2 position) const {
  const engine::Vec3& s = Rect().localScale;
  return {position.x * s.x, position.y * s.y};
}

}  // namespace ui
