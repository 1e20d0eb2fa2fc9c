// The level screen: the game's backdrop, pages of 12 tiles (4 x 3, square cells sized to the screen),
// page dots, arrows (at the sides on phones, beside the dots on tablets) and the back button.
#pragma once

#include "engine/core/scene_object.h"
#include "game/ui/level_screen.h"

namespace scenes {

struct LevelScreenLayout {
  ui::LevelScreen* screen = nullptr;
  engine::SceneObject* backButton = nullptr;
};

/// Builds the level screen under `parent`, inactive, with `pages` pages of 12 tiles.
LevelScreenLayout BuildLevelScreen(engine::SceneObject& parent, int pages);

}  // namespace scenes
