// MenuButtonsGroup: shrinks the row of game buttons in 1 % steps until its leftmost button lies inside
// the canvas (narrow screens); when the screen changes (a resize, F11) it fits again from its own scale.
// Scene fields: leftButton (the leftmost button's object), screenData (or updateScrrenData).
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/ui/metrics/screen_data.h"

namespace ui {

class MenuButtonsGroup : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> leftButton;
  engine::Ref<ScreenData> screenData;

  void updateScrrenData(engine::Ref<ScreenData> data) { screenData = data; }
  /// Shrinks the group until the left edge of leftButton is inside the canvas.
  void ChangeScale();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine RefitWhenLaidOut();
  /// The row's scale before any shrinking.
  engine::Vec3 ownScale_{1, 1, 1};
  bool started_ = false;
};

}  // namespace ui
