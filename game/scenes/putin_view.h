// BuildPutInView: the Put-in game's view as the game scene shows it — the level's background (one of
// two), the completion backdrop, the board fitted to the safe area (the object's start place above a
// row of three target slots), the movable object, the two completion animations, the hint hand and the
// back button, wired to the game manager.
#pragma once

#include <array>
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/celebration/bg_complete.h"
#include "game/putin/game_manager.h"
#include "game/putin/put_in_board.h"
#include "game/putin/put_in_move_object.h"
#include "game/putin/put_in_target.h"
#include "game/puzzles/hint.h"

namespace scenes {

/// The parts of a built Put-in view that the scene and tests reach for.
struct PutInView {
  engine::Ref<engine::SceneObject> root;
  engine::Ref<putin::GameManager> manager;
  engine::Ref<putin::PutInBoard> board;
  /// In slot order, left to right (the board's own list is reshuffled every turn).
  std::array<engine::Ref<putin::PutInTarget>, 3> targets;
  engine::Ref<putin::PutInMoveObject> moveObject;
  engine::Ref<puzzles::Hint> hint;
  engine::Ref<celebration::BgComplete> backdrop;
  engine::Ref<engine::Button> backButton;
};

/// What the scene around the view already has.
struct PutInViewOptions {
  /// The scene's background of the view, which the manager switches per level; none: the view draws its own.
  engine::Image* levelBg = nullptr;
  /// The scene's back button, bound to the manager's OnBtnBackClick; none: the view makes its own at
  /// the top-left, which then runs `onBack`.
  engine::Button* backButton = nullptr;
  std::function<void()> onBack;
};

/// Builds the view under `parent` (an object filling the game's area).
PutInView BuildPutInView(engine::SceneObject& parent, PutInViewOptions options = {});

}  // namespace scenes
