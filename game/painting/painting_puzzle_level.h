// PaintingPuzzleLevel: starts a painting-puzzle level in the Painting view. It loads the level's board
// template from PaintingLevelData, builds a piece for each of its parts (a flat picture drawn filled by
// its own "_Weight") under the board, puts the lines above them and starts the board with the view's
// palette. A level without a usable board says so in the log and goes back to the level screen.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/content/painting_puzzle_template.h"
#include "game/flow/level_starter.h"
#include "game/painting/color_container.h"
#include "game/painting/painting_kind_view.h"
#include "game/painting/painting_puzzle.h"

namespace painting {

class PaintingPuzzleLevel : public engine::Component, public flow::LevelStarter {
 public:
  /// The board; its object is the parent of the pieces. Scene.
  engine::Ref<PaintingPuzzle> board;
  /// The palette beside the board. Scene.
  engine::Ref<ColorContainer> palette;
  /// Shows the board's lines above the pieces. Scene.
  engine::Ref<engine::Image> lines;
  /// Lays the view out: the palette at the right edge in every language, as the back button keeps the
  /// top-left corner. Scene.
  std::function<void()> applyLayout;
  /// The completion presentation, once the board is complete. Scene.
  std::function<void()> onCompleted;
  /// Leaves the game for the level screen (a level without a board). Scene.
  std::function<void()> leave;

  /// Builds and starts painting-puzzle level `level` (from 1).
  void StartLevel(int level) override;
  /// The board template of the running level; null when none could be loaded.
  const std::shared_ptr<content::PaintingPuzzleTemplate>& Template() const { return template_; }

 private:
  void ClearBoard();
  std::shared_ptr<content::PaintingPuzzleTemplate> template_;
  bool listening_ = false;
};

}  // namespace painting
