// The main menu screen: the meadow, drifting clouds, the logo and the four big game buttons.
#pragma once

#include "engine/core/scene_object.h"
#include "game/ui/menu_animation.h"

namespace scenes {

struct MenuScreen {
  engine::SceneObject* screen = nullptr;
  /// Carries the MenuButtonsGroup.
  engine::SceneObject* buttonGroup = nullptr;
  ui::MenuAnimation* menu = nullptr;
};

/// Builds the menu screen under `parent`, inactive, filling its parent.
MenuScreen BuildMenuScreen(engine::SceneObject& parent);

}  // namespace scenes
