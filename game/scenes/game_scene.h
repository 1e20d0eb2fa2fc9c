// The game scene: everything after start-up at once — the managers, the main canvas with the level
// screen, the four game views, the window manager and the loading overlay — switched by activating
// objects, never by loading another scene.
#pragma once

#include "engine/core/scene.h"

namespace scenes {

/// Builds the game scene with every root inactive (the start-up's load activates them).
void BuildGameScene(engine::Scene& scene);

}  // namespace scenes
