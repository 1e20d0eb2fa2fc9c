// GameHandler: brings one game's view to the front and has its manager start a level.
// The four games' handlers differ only by the game they serve.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/flow/level_starter.h"

namespace flow {

class GameHandler : public engine::Component {
 public:
  /// The game's manager: a component that is a LevelStarter (from the scene configuration).
  engine::Ref<engine::Component> gameManager;

  /// Activates this view, draws it above its siblings and starts `level`; `gameType` is not used.
  void InitGameLevel(int gameType, int level);

 protected:
  void Awake() override;
};

class MixupGameHandler : public GameHandler {};
class PutInGameHandler : public GameHandler {};
class JigsawGameHandler : public GameHandler {};
class PaintingGameHandler : public GameHandler {};

}  // namespace flow
