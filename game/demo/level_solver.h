// LevelSolver: what a game teaches the demo so that it can finish a level of that game by pointer input
// alone (drag each piece to where it belongs, paint inside the zones...). Each game registers one.
#pragma once

#include <memory>
#include <string>

#include "engine/core/routine.h"

namespace demo {

class DemoPointer;

class LevelSolver {
 public:
  virtual ~LevelSolver() = default;
  /// The game it plays (a GameType value).
  virtual int Game() const = 0;
  /// Plays the level that has just started until it is complete; sets `stuck` to say where it could
  /// not go on instead.
  virtual engine::Routine Solve(DemoPointer& pointer, std::string& stuck) = 0;

  /// Makes `solver` the one for its game (replacing an earlier one).
  static void Register(std::unique_ptr<LevelSolver> solver);
  /// The solver registered for `game`, or null.
  static LevelSolver* For(int game);
};

}  // namespace demo
