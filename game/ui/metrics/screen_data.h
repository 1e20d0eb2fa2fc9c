// ScreenData: the main canvas's size in layout units, read afresh on every access so that it follows
// a rotation without any notification. While the game scene runs it keeps the canvas's scale factor
// (ScreenMetrics::MainCanvasScaleFactor, stored by start-up) current whenever the screen changes.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/shell/perstitent_object.h"

namespace ui {

class ScreenData : public shell::PerstitentObject<ScreenData> {
 public:
  /// The main canvas's layout rectangle (scene configuration).
  engine::Ref<engine::SceneObject> canvasRect;

  /// Layout units; 0 without a canvas.
  float Width() const;
  float Height() const;
  /// The canvas's horizontal local scale.
  float Scale() const;
  /// (x · sx, y · sy) with this object's own local scales.
  engine::Vec2 TransfromScreenCoordToCanvas(engine::Vec2 position) const;

 protected:
  void Awake() override;
};

}  // namespace ui
