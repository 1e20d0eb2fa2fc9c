// PaintingKindSolver: the demo's way through a Painting level of any kind. The level's record says how it
// is played (a brush page, magic colouring, a painting puzzle); this hands the level to the solver of the
// kind the game manager is showing, and to the brush-page solver when a kind has none.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/content/so_painting.h"
#include "game/demo/level_solver.h"

namespace demo {

class PaintingKindSolver : public LevelSolver {
 public:
  /// The solvers of the brush page, magic colouring and the painting puzzle; null ones fall back to `brush`.
  PaintingKindSolver(std::unique_ptr<LevelSolver> brush, std::unique_ptr<LevelSolver> magic,
                     std::unique_ptr<LevelSolver> puzzle);
  /// GameType Painting.
  int Game() const override;
  /// Plays the running level with its kind's solver; stuck when there is no Painting game or solver.
  engine::Routine Solve(DemoPointer& pointer, std::string& stuck) override;
  /// Moves on the way the solver of the level just played does.
  engine::Routine MoveOn(DemoPointer& pointer, std::string& stuck) override;

 private:
  std::array<std::unique_ptr<LevelSolver>, 3> solvers_;
  LevelSolver* playing_ = nullptr;  // the solver of the level last solved
};

}  // namespace demo
