// PutInSolver: plays a Put-in level the way a child would — for every object, once it is up, presses
// it and drags it onto its own target; on every other turn (the first included) it first goes over a
// wrong target next to it and rests there a moment, so the wobble and the error sound show.
#pragma once

#include <string>

#include "game/demo/level_solver.h"

namespace demo {

class PutInSolver : public LevelSolver {
 public:
  /// GameType PutIn.
  int Game() const override;
  /// Puts every object on its target; stuck when there is no board, an object never comes up or never
  /// snaps in.
  engine::Routine Solve(DemoPointer& pointer, std::string& stuck) override;
};

}  // namespace demo
