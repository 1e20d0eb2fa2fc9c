#include "game/ui/metrics/screen_data.h"

#include "engine/core/run_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/ui/metrics/screen_metrics.h"

namespace ui {

void ScreenData::Awake() {
  PerstitentObject::Awake();
  // Active only in the running game scene, after start-up stored the factor. The canvas's factor follows
  // the screen at once (its parent is the screen): no need to wait for the layout.
  engine::UiSystem::OnScreenChanged(*this, [this] {
    const engine::Canvas* canvas = canvasRect ? canvasRect->GetComponent<engine::Canvas>() : nullptr;
    if (canvas) ScreenMetrics::MainCanvasScaleFactor = canvas->ScaleFactor();
  });
}

float ScreenData::Width() const { return canvasRect ? canvasRect->Rect().Size().x : 0; }
float ScreenData::Height() const { return canvasRect ? canvasRect->Rect().Size().y : 0; }
float ScreenData::Scale() const { return canvasRect ? canvasRect->Rect().localScale.x : 0; }

engine::Vec2 ScreenData::TransfromScreenCoordToCanvas(engine::Vec2 position) const {
  const engine::Vec3& s = Rect().localScale;
  return {position.x * s.x, position.y * s.y};
}

namespace {
// The factor lives for the whole run; tests put it back between cases.
const engine::RunState::Keep screenMetricsRunState{ScreenMetrics::MainCanvasScaleFactor};
}  // namespace

}  // namespace ui
