// LevelSolver: what a game teaches the demo so that it can finish a level of that game by pointer input
// alone (drag each piece to where it belongs, paint inside the zones...). The table of games registers
// each game with its plan name and its solver.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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
  /// After the finished level has been seen (and photographed): what takes the game on to the next
  /// level, such as tapping Next. Nothing by default: most games move on by themselves.
  virtual engine::Routine MoveOn(DemoPointer& pointer, std::string& stuck);

  /// Makes `name` (the plan's word, "jigsaw") and `solver` (null: the demo cannot play its levels) the
  /// ones of game `game`, replacing earlier ones.
  static void Register(int game, std::string name, std::unique_ptr<LevelSolver> solver);
  /// The solver registered for `game`, or null.
  static LevelSolver* For(int game);
  /// The registered name of `game` ("game N" when none is).
  static std::string NameOf(int game);
  /// The game registered as `name`, or 0.
  static int GameNamed(std::string_view name);
};

}  // namespace demo
