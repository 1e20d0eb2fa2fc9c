#include "game/flow/game_handler.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/flow/scene_controller.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "game/shell/global_di_handler.h"

namespace flow {

void GameHandler::Awake() {
  shell::GameBus::MenuLoaded.AddListener(*this, [this] { Owner().SetActive(false); });
}

void GameHandler::Start() {
  shell::GlobalDIHandler::Resolve(sceneController);
  if (!sceneController) return;
  // Next level and replay reach every handler; only the game on screen starts its level.
  sceneController->onGameSceneLoaded.AddListener(*this, [this](int level) {
    if (Owner().ActiveInHierarchy()) StartManager(level);
  });
}

void GameHandler::InitGameLevel(int /*gameType*/, int level) {
  Owner().SetActive(true);
  Owner().SetAsLastSibling();
  StartManager(level);
}

void GameHandler::StartManager(int level) {
  auto* starter = dynamic_cast<LevelStarter*>(gameManager.Get());
  if (!starter) {
    // A game whose manager has not been built shows its empty view; the back button still works.
    engine::Log::Error("game view \"{}\" has no game manager to start level {}", Owner().Name(), level);
    return;
  }
  starter->StartLevel(level);
}

GameHandler* AddGameHandler(engine::SceneObject& view, int gameType) {
  switch (gameType) {
    case shell::Merge: return &view.AddComponent<MixupGameHandler>();
    case shell::PutIn: return &view.AddComponent<PutInGameHandler>();
    case shell::Jigsaw: return &view.AddComponent<JigsawGameHandler>();
    case shell::Painting: return &view.AddComponent<PaintingGameHandler>();
    default: return nullptr;
  }
}

}  // namespace flow
