// The four games' views: each fills the screen with its game's backdrop and has the back button at
// the top-left of the safe area. A game's own builder adds its board and manager into its view.
#pragma once

#include <array>

#include "engine/core/scene_object.h"
#include "game/flow/game_handler.h"
#include "game/ui/window_manager.h"

namespace scenes {

struct GameViews {
  flow::MixupGameHandler* mixup = nullptr;
  flow::PutInGameHandler* putIn = nullptr;
  flow::JigsawGameHandler* jigsaw = nullptr;
  flow::PaintingGameHandler* painting = nullptr;
  /// Each view's content area (inside the safe area, under the back button), in game order.
  std::array<engine::SceneObject*, 4> content{};
};

/// Builds the four views under `parent`, inactive; their back buttons go through `windows`.
GameViews BuildGameViews(engine::SceneObject& parent, ui::WindowManager& windows);

}  // namespace scenes
