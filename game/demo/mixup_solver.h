// MixupSolver: plays a Mixup level the way a child would — waits until the pieces rest on their waiting
// places and the hand has shown the first move, then takes each piece by its picture and drags it home,
// with a breath between pieces. Pieces a child has already put home are left where they are.
#pragma once

#include <string>

#include "game/demo/level_solver.h"

namespace demo {

class MixupSolver : public LevelSolver {
 public:
  /// GameType Merge.
  int Game() const override;
  /// Drags every piece not yet home from its waiting place home; stuck when no board comes or a piece
  /// never becomes draggable or does not snap home.
  engine::Routine Solve(DemoPointer& pointer, std::string& stuck) override;
};

}  // namespace demo
