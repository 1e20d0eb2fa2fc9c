/*
 * Announces a game's start on the game bus, then hands the level to the handler looked up by game
 * type; SetHandler fills the same fields that HandlerFor reads.
 */
#include "game/flow/games_handler.h"

#include <type_traits>

#include "engine/core/assert.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"

namespace flow {

void GamesHandler::ShowGame(int gameType, int level) {
  shell::GameBus::MenuLoaded.Invoke();
  shell::GameBus::ResetGameEvent.Invoke();
  shell::GameBus::StartGameEvent.Invoke();
  // The events above are raised even when the game is unknown or its handler is unset; in that
  // case no level starts.
  if (GameHandler* handler = HandlerFor(gameType)) handler->InitGameLevel(gameType, level);
}

GameHandler* GamesHandler::HandlerFor(int gameType) const {
  switch (gameType) {
    case shell::Merge: return mixupGameHandler.Get();
    case shell::PutIn: return putInGameHandler.Get();
    case shell::Jigsaw: return jigsawGameHandler.Get();
    case shell::Painting: return paintingGameHandler.Get();
    default: return nullptr;
  }
}

void GamesHandler::SetHandler(int gameType, GameHandler* handler) {
  // Takes the handler class from the field itself, so one lambda serves all four games; a null
  // handler passes the assert and clears the field.
  auto set = [&](auto& field) {
    using Handler = std::remove_pointer_t<decltype(field.Get())>;
    auto* typed = dynamic_cast<Handler*>(handler);
    PLAYROOM_ASSERT(typed || !handler, "a game's handler must be of that game's handler class");
    field = typed;
  };
  switch (gameType) {
    case shell::Merge: set(mixupGameHandler); break;
    case shell::PutIn: set(putInGameHandler); break;
    case shell::Jigsaw: set(jigsawGameHandler); break;
    case shell::Painting: set(paintingGameHandler); break;
    default: PLAYROOM_ASSERT(false, "no such game"); break;
  }
}

}  // namespace flow
