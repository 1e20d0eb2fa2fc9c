// The level-complete window: a dimmed screen, spinning rays, the festive panel with its stars, and the
// "again" and "next" buttons; shown and hidden by its animator (the hide ends in CheckAnimationComplete).
#pragma once

#include "engine/core/scene_object.h"
#include "game/ui/complete_level_window.h"

namespace scenes {

/// Builds the window under `parent` (the window manager's object), filling it.
ui::CompleteLevelWindow& BuildCompleteLevelWindow(engine::SceneObject& parent);

}  // namespace scenes
