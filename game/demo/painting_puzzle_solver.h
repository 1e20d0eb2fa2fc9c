// PaintingPuzzleSolver: plays a painting-puzzle level the way a child would — for each piece still
// empty, taps the palette button of the piece's colour and holds a finger on the piece until it is
// full; then waits for the board to count as complete (the level-complete window moves on by itself).
#pragma once

#include <string>

#include "game/demo/level_solver.h"

namespace demo {

class PaintingPuzzleSolver : public LevelSolver {
 public:
  /// GameType Painting.
  int Game() const override;
  /// Fills every piece; stuck when there is no board, a colour is not offered, a piece cannot be
  /// reached or does not fill, or the board never completes.
  engine::Routine Solve(DemoPointer& pointer, std::string& stuck) override;
};

}  // namespace demo
