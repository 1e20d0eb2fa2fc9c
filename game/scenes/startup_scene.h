// The start-up scene: the loading screen (meadow, logo, progress bar) over the menu screen, which waits
// inactive until the game scene has loaded behind the bar and takes it over.
#pragma once

#include "engine/core/scene.h"
#include "game/flow/scene_load_operation.h"

namespace scenes {

/// Builds the start-up scene; its loading manager then loads the game scene with `buildGameScene`.
void BuildStartupScene(engine::Scene& scene, flow::SceneLoadOperation::Builder buildGameScene);
/// Starts decoding the loading screen's pictures on the worker executor (made here), so that they are ready
/// when the window and its renderer are: call it before opening a window. Headless runs do not call it.
void PrefetchStartupPictures();

}  // namespace scenes
