// SceneController: which game and level are being played, and the moves between menu, level screen
// and games: start a level, replay it, go on to the next one, report a finished one, record progress,
// return to the menu.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/flow/arguments.h"
#include "game/flow/games_handler.h"
#include "game/shell/perstitent_object.h"

namespace content {
class SOLevelsContainer;
}

namespace flow {

class SceneController : public shell::PerstitentObject<SceneController> {
 public:
  /// The level being played and its game; shared by the whole run, not saved.
  static inline std::int32_t currentLevel = 1;
  static inline std::int32_t currentGameIndex = 1;

  std::shared_ptr<content::SOLevelsContainer> levelsContainer;
  engine::Ref<GamesHandler> gamesHandler;
  /// Level starters (game index, level, async); holds LoadScene once started.
  engine::Event<int, int, bool> onGameSceneLoad;
  /// Menu returners (arguments, toMain); holds LoadMenu once started.
  engine::Event<ArgumentsPtr, bool> onMenuLoad;
  /// Level-start callbacks: each game manager's StartLevel.
  engine::Event<int> onGameSceneLoaded;
  /// Menu-loaded callbacks, given the pending arguments.
  engine::Event<ArgumentsPtr> onMenuLoaded;
  /// Level-complete callbacks (game index, level).
  engine::Event<int, int> onLevelComplete;
  /// The pending menu arguments.
  ArgumentsPtr hashtable;

  /// The game whose level screen was opened last.
  std::int32_t GameType() const { return gameType_; }
  void SetGameType(std::int32_t type) { gameType_ = type; }

  void LoadLevel(int gameIndex, int levelIndex);
  /// Goes on to the next level of the current game (level 1 after the last); `closePopup` runs last.
  void NextLevel(const std::function<void()>& closePopup);
  void ReloadLevel();
  void CompleteLevel();
  /// Records one more completion of the current level.
  void Save();
  void LoadMenu(ArgumentsPtr map, bool toMain);
  void LoadMenu(bool toMain) { LoadMenu(nullptr, toMain); }
  /// 1 when the level can be opened, 0 (after sending the player to the menu) when it does not exist.
  int IsLevelAvailable(int gameIndex, int levelIndex);
  int CheckLevel(int gameIndex, int levelIndex) { return IsLevelAvailable(gameIndex, levelIndex); }
  void UpdateCurrentLevel(int level) { currentLevel = level; }
  /// The level count of the game GameType(); the argument is not used.
  int GetLevelSize(int type) const;
  bool IsLastLevel(int levelIndex) const;
  static int GetCurrentGameIndex() { return currentGameIndex; }
  static int GetCurrentLevel() { return currentLevel; }
  void LoadScene(int gameId, int level, bool async);

  /// The level-screen page that holds `level`: ceil(level / 12) - 1.
  static int PageOfLevel(int level);

 protected:
  void Start() override;

 private:
  engine::Routine ReturnToMenu(bool toMain);
  int LevelCount(int gameType) const;

  std::int32_t gameType_ = 1;
};

}  // namespace flow
