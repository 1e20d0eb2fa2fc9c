// LevelStarter: what a game manager offers the flow: start level n of its game.
#pragma once

namespace flow {

class LevelStarter {
 public:
  virtual ~LevelStarter() = default;
  /// Builds and starts level `level` (1-based) of this manager's game.
  virtual void StartLevel(int level) = 0;
};

}  // namespace flow
