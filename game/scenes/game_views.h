// The games' views: each fills the screen with its game's backdrop, has the back button at the top-left
// of the safe area and the game's handler; the game's own builder (a row of the table of games) adds its
// board and manager into it.
#pragma once

#include <vector>

#include "engine/core/scene_object.h"
#include "game/flow/games_handler.h"
#include "game/ui/window_manager.h"

namespace scenes {

/// Builds every game's view under `parent`, inactive, in the table's order; their back buttons go
/// through `windows`, and each handler (with its game's manager) is set on `games`.
void BuildGameViews(engine::SceneObject& parent, ui::WindowManager& windows, flow::GamesHandler& games);

}  // namespace scenes
