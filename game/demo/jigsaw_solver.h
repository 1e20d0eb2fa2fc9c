// JigsawSolver: plays a Jigsaw level the way a child would — waits until the pieces have landed on their
// start slots, then drags each one from wherever it lies to its home, with a pause between pieces.
#pragma once

#include <string>

#include "game/demo/level_solver.h"

namespace demo {

class JigsawSolver : public LevelSolver {
 public:
  /// GameType Jigsaw.
  int Game() const override;
  /// Drags every piece home; stuck when there is no board or the pieces never become draggable.
  engine::Routine Solve(DemoPointer& pointer, std::string& stuck) override;
};

}  // namespace demo
