// GameHandler: brings one game's view to the front and has its manager start a level. It also passes
// the flow's later level starts (next level, replay) to its manager, but only while its view is on
// screen, so that no game manager has to guard against a level start meant for another game.
// The four games' handlers differ only by the game they serve.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/flow/level_starter.h"

namespace engine {
class SceneObject;
}

namespace flow {

class SceneController;

class GameHandler : public engine::Component {
 public:
  /// The game's manager: a component that is a LevelStarter (from the scene configuration).
  engine::Ref<engine::Component> gameManager;
  /// Whose level starts it follows; the service lookup's when left empty.
  engine::Ref<SceneController> sceneController;

  /// Activates this view, draws it above its siblings and starts `level`; `gameType` is not used.
  void InitGameLevel(int gameType, int level);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void StartManager(int level);
};

class MixupGameHandler : public GameHandler {};
class PutInGameHandler : public GameHandler {};
class JigsawGameHandler : public GameHandler {};
class PaintingGameHandler : public GameHandler {};

/// Adds the handler of `gameType` (a GameType value) to `view`; null for an unknown game.
GameHandler* AddGameHandler(engine::SceneObject& view, int gameType);

}  // namespace flow
