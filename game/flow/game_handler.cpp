#include "game/flow/game_handler.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/shell/game_bus.h"

namespace flow {

void GameHandler::Awake() {
  shell::GameBus::MenuLoaded.AddListener(*this, [this] { Owner().SetActive(false); });
}

void GameHandler::InitGameLevel(int /*gameType*/, int level) {
  Owner().SetActive(true);
  Owner().SetAsLastSibling();
  auto* starter = dynamic_cast<LevelStarter*>(gameManager.Get());
  if (!starter) {
    // A game whose manager has not been built shows its empty view; the back button still works.
    engine::Log::Error("game view \"{}\" has no game manager to start level {}", Owner().Name(), level);
    return;
  }
  starter->StartLevel(level);
}

}  // namespace flow
