// BuildJigsawView: the Jigsaw game's view as the game scene shows it — background, the completion
// backdrops, the game area with the board (four pieces, overlays, shine) and the start slots, the two
// completion animations, the hint hand and the back button, wired to the game manager.
#pragma once

#include <array>
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/celebration/bg_complete.h"
#include "game/puzzles/hint.h"
#include "game/puzzles/jigsaw/game_manager.h"
#include "game/puzzles/jigsaw/puzzle_object.h"
#include "game/puzzles/jigsaw/puzzle_piece.h"

namespace scenes {

/// The parts of a built Jigsaw view that the scene and tests reach for.
struct JigsawView {
  engine::Ref<engine::SceneObject> root;
  engine::Ref<puzzles::jigsaw::GameManager> manager;
  engine::Ref<puzzles::jigsaw::PuzzleObject> board;
  /// TopLeft, TopRight, BottomLeft, BottomRight.
  std::array<engine::Ref<puzzles::jigsaw::PuzzlePiece>, 4> pieces;
  engine::Ref<puzzles::Hint> hint;
  engine::Ref<celebration::BgComplete> backdrop;
  engine::Ref<engine::Button> backButton;
  /// The game area the pieces are dragged in.
  engine::Ref<engine::SceneObject> gameArea;
};

/// Layout size (units) of the board at its configured scale.
inline constexpr float kJigsawBoardSize = 800;

/// What the scene around the view already has.
struct JigsawViewOptions {
  /// Draws the game's background ("UI/game_background_jigsaw"); off when the scene's view has one.
  bool background = true;
  /// The scene's back button, bound to the manager's OnBtnBackClick; none: the view makes its own at
  /// the top-left.
  engine::Button* backButton = nullptr;
  /// Run by the view's own back button after the manager's OnBtnBackClick (the window manager's back action).
  std::function<void()> onBack;
};

/// Builds the view under `parent` (an object filling the game's area).
JigsawView BuildJigsawView(engine::SceneObject& parent, JigsawViewOptions options = {});

}  // namespace scenes
