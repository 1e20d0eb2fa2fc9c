// BuildPaintingPuzzleView: the painting puzzle ("colour by hold") as the Painting view shows it — a
// paper board in the middle with the pieces and the drawing's lines above them, and the palette
// beside it (on the left in right-to-left languages). The Painting view's manager shows it for the
// puzzle levels and runs the completion presentation.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/painting/color_container.h"
#include "game/painting/painting_puzzle.h"
#include "game/painting/painting_puzzle_level.h"

namespace scenes {

/// The parts of a built puzzle view that the host, the demo and tests reach for.
struct PaintingPuzzleView {
  engine::Ref<engine::SceneObject> root;
  engine::Ref<painting::PaintingPuzzleLevel> level;
  engine::Ref<painting::PaintingPuzzle> board;
  engine::Ref<painting::ColorContainer> palette;
  /// The paper board, and the drawing's lines over the pieces.
  engine::Ref<engine::SceneObject> sheet;
  engine::Ref<engine::Image> lines;
};

/// Builds the view under `parent` (an object filling the game's area). The board is
/// `kPaintingPuzzleBoardSize` units square before it is fitted to the room the controls leave.
PaintingPuzzleView BuildPaintingPuzzleView(engine::SceneObject& parent);

inline constexpr float kPaintingPuzzleBoardSize = 1100;

}  // namespace scenes
