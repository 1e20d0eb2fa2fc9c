#include "game/flow/games_handler.h"

#include "game/shell/game_bus.h"
#include "game/shell/game_type.h"

namespace flow {

void GamesHandler::ShowGame(int gameType, int level) {
  shell::GameBus::MenuLoaded.Invoke();
  shell::GameBus::ResetGameEvent.Invoke();
  shell::GameBus::StartGameEvent.Invoke();
  GameHandler* handler = nullptr;
  switch (gameType) {
    case shell::Merge: handler = mixupGameHandler.Get(); break;
    case shell::PutIn: handler = putInGameHandler.Get(); break;
    case shell::Jigsaw: handler = jigsawGameHandler.Get(); break;
    case shell::Painting: handler = paintingGameHandler.Get(); break;
    default: return;
  }
  if (handler) handler->InitGameLevel(gameType, level);
}

}  // namespace flow
