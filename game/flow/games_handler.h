// GamesHandler: turns "start level L of game G" into the activation of that game's handler.
#pragma once

#include "engine/core/ref.h"
#include "game/flow/game_handler.h"
#include "game/shell/perstitent_object.h"

namespace flow {

class GamesHandler : public shell::PerstitentObject<GamesHandler> {
 public:
  engine::Ref<PutInGameHandler> putInGameHandler;
  engine::Ref<MixupGameHandler> mixupGameHandler;
  engine::Ref<JigsawGameHandler> jigsawGameHandler;
  engine::Ref<PaintingGameHandler> paintingGameHandler;

  /// Raises MenuLoaded, ResetGameEvent and StartGameEvent, then starts `level` in game `gameType`.
  void ShowGame(int gameType, int level);
  /// The handler of `gameType` (a GameType value), or null.
  GameHandler* HandlerFor(int gameType) const;
  /// Makes `handler` the one of `gameType`; it must be that game's handler class.
  void SetHandler(int gameType, GameHandler* handler);
};

}  // namespace flow
