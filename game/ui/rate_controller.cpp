/*
 * Counts the level completions reported by the scene controller and turns reaching the stored
 * threshold into a pending invitation, which ShowInvitation later consumes. The count is written
 * to the save on pause and on disable.
 */
#include "game/ui/rate_controller.h"

#include "game/flow/scene_controller.h"
#include "game/save/save_manager.h"
#include "game/ui/rate_window.h"
#include "game/ui/window_manager.h"

namespace ui {

using save::SaveManager;

std::int32_t RateController::PopupRate() const { return SaveManager::GetInt(SaveManager::SaveKeys::PopupRate, startRate); }

void RateController::SetPopupRate(std::int32_t value) { SaveManager::SetInt(SaveManager::SaveKeys::PopupRate, value); }

void RateController::Start() {
  if (sceneController)
    levelCompleteListener_ = sceneController->onLevelComplete.AddListener(
        *this, [this](int game, int level) { CheckOpenRateWindow(game, level); });
}

void RateController::OnDisable() { SaveManager::SetInt(SaveManager::SaveKeys::LevelsFinished, LevelCount); }

void RateController::OnApplicationPause(bool paused) {
  if (paused) SaveManager::SetInt(SaveManager::SaveKeys::LevelsFinished, LevelCount);
}

void RateController::OnDestroy() {
  if (sceneController) sceneController->onLevelComplete.RemoveListener(levelCompleteListener_);
}

void RateController::CheckOpenRateWindow(int /*game*/, int /*level*/) {
  if (IsAlreadyRate) return;
  ++LevelCount;
  // With a threshold of 6, the first five calls return here; the sixth resets the count, stores 12
  // and makes the invitation due.
  if (LevelCount < PopupRate()) return;
  LevelCount = 0;
  SetPopupRate(nextRate);
  invitationDue_ = true;
  IsAlreadyRate = true;
}

bool RateController::ShowInvitation() {
  if (!invitationDue_) return false;
  // Cleared before the windows open, so a second call returns false instead of showing the
  // invitation twice.
  invitationDue_ = false;
  for (auto& windows : windowManagers)
    if (windows) windows->ShowWindow<RateWindow>(nullptr, WindowManager::OpenOverOther);
  return true;
}

}  // namespace ui
