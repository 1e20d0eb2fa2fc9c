/*
 * Moves the player between menu, level screen and games through events. Start hooks LoadScene and
 * LoadMenu to theirs, so LoadLevel reaches the games handler only once Start has run. LoadScene
 * stores the static current game and level and has the game's view shown, while next and replay
 * only raise onGameSceneLoaded with a level number. Level counts are looked up by gameType_,
 * whereas starts, completion and saving use currentGameIndex.
 */
#include "game/flow/scene_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/platform/application.h"
#include "engine/ui/event_system.h"
#include "game/content/so_levels_container.h"
#include "game/save/level_status_controller.h"
#include "game/save/save_manager.h"
#include "game/shell/game_bus.h"
#include "game/shell/yielders.h"

namespace flow {

void SceneController::Start() {
  // Pieces follow the finger from the first pixel; the engine reports one touch only.
  engine::EventSystem::Current().pixelDragThreshold = 1;
  engine::Application::SetTargetFrameRate(60);
  onGameSceneLoad.AddListener(*this, [this](int game, int level, bool async) { LoadScene(game, level, async); });
  onMenuLoad.AddListener(*this, [this](ArgumentsPtr map, bool toMain) { LoadMenu(std::move(map), toMain); });
}

// Pages count from 0 and hold 12 levels: level 12 gives 1 - 1 = 0, level 13 gives 2 - 1 = 1. The
// float division keeps the fraction that ceil rounds up.
int SceneController::PageOfLevel(int level) { return int(std::ceil(float(level) / 12.0f)) - 1; }

int SceneController::LevelCount(int gameType) const {
  if (!levelsContainer) {
    engine::Log::Error("SceneController has no level catalogue");
    return 0;
  }
  return levelsContainer->GetLevelCount(gameType);
}

int SceneController::GetLevelSize(int /*type*/) const { return LevelCount(gameType_); }

bool SceneController::IsLastLevel(int levelIndex) const { return levelIndex == LevelCount(gameType_); }

int SceneController::IsLevelAvailable(int /*gameIndex*/, int levelIndex) {
  if (levelIndex > LevelCount(gameType_)) {
    engine::Log::Info("To main menu");
    LoadMenu(nullptr, true);
    return 0;
  }
  return 1;
}

void SceneController::LoadLevel(int gameIndex, int levelIndex) {
  if (IsLevelAvailable(gameIndex, levelIndex) == 0) {
    LoadMenu(nullptr, false);
    return;
  }
  onGameSceneLoad.Invoke(gameIndex, levelIndex, true);
}

void SceneController::LoadScene(int gameId, int level, bool /*async*/) {
  currentGameIndex = gameId;
  currentLevel = level;
  if (gamesHandler) gamesHandler->ShowGame(gameId, level);
  else engine::Log::Error("SceneController has no games handler to show game {}", gameId);
}

void SceneController::NextLevel(const std::function<void()>& closePopup) {
  int n = LevelCount(gameType_);
  // Wraps after the last level: with 24 levels and currentLevel 24, 24 < 25 sets it to 0, so level
  // 1 is checked next and the increment lands on it.
  if (n < currentLevel + 1) currentLevel = 0;
  if (IsLevelAvailable(currentGameIndex, currentLevel + 1) == 0) return;
  ++currentLevel;
  save::LevelStatusController::SetLevelsPageIndex(gameType_, PageOfLevel(currentLevel));
  onGameSceneLoaded.Invoke(currentLevel);
  if (closePopup) closePopup();
}

void SceneController::ReloadLevel() { onGameSceneLoaded.Invoke(currentLevel); }

void SceneController::CompleteLevel() { onLevelComplete.Invoke(currentGameIndex, currentLevel); }

void SceneController::Save() { save::SaveManager::SetLevelProgress(currentGameIndex, currentLevel); }

void SceneController::LoadMenu(ArgumentsPtr map, bool toMain) {
  if (map) map->Set("current_game", currentGameIndex);
  hashtable = map;
  // One-time: the next finished scene load hands the pending arguments to the menu callbacks.
  auto id = std::make_shared<engine::ListenerId>();
  *id = engine::Engine::Current().sceneLoaded.AddListener(*this, [this, id](engine::Scene&) {
    // The id sits behind a shared pointer because the lambda is built before AddListener returns
    // the id; the slot is filled by the time a scene load calls it.
    engine::Engine::Current().sceneLoaded.RemoveListener(*id);
    onMenuLoaded.Invoke(hashtable);
    hashtable.reset();
  });
  StartRoutine(ReturnToMenu(toMain));
}

engine::Routine SceneController::ReturnToMenu(bool toMain) {
  // When the return came through onMenuLoad, ScreenPictures has already begun prefetching the next
  // screen's pictures, and this wait gives it time.
  co_await shell::Yielders::Get(0.3f);
  shell::GameBus::MenuLoaded.Invoke();
  shell::GameBus::LeaveGameEvent.Invoke(toMain);
}

namespace {
// Counters and flags that live for the whole run; tests put them back between cases.
const engine::RunState::Keep sceneControllerRunState{SceneController::currentLevel, SceneController::currentGameIndex};
}  // namespace

}  // namespace flow
