#include "game/ui/complete_level_window.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/motion/animator.h"
#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/flow/scene_controller.h"
#include "game/shell/const.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "game/shell/global_di_handler.h"

namespace ui {

void CompleteLevelWindow::OnCreate() { OnMessage("CheckAnimationComplete", [this] { CheckAnimationComplete(); }); }

void CompleteLevelWindow::Start() {
  shell::GameBus::MenuLoaded.AddListener(*this, [this] { CloseNow(); });
  shell::GameBus::ResetGameEvent.AddListener(*this, [this] { CloseNow(); });
}

void CompleteLevelWindow::OnDisable() { Window::Hide(); }

void CompleteLevelWindow::CloseNow() {
  Window::Hide();
  alreadyClick = false;
}

float CompleteLevelWindow::AdvanceDelay(int gameType) {
  switch (gameType) {
    case shell::Merge: return 10.5f;
    case shell::Jigsaw: return -1;  // one frame
    default: return 4;
  }
}

void CompleteLevelWindow::Show(flow::ArgumentsPtr hashtable) {
  shell::GlobalDIHandler::Resolve(sceneController);
  shell::GlobalDIHandler::Resolve(soundsManager);
  Window::Show(std::move(hashtable));
  if (animator) {
    // A "Hide" set while the window was already closed (the next level closes it before its own hide)
    // would otherwise close this showing at once, and with it the move on to the next level.
    animator->ResetTrigger(shell::Const::HIDE_TRIGGER);
    animator->SetTrigger(shell::Const::SHOW_TRIGGER);
  }
  engine::Log::Info("Show {}", Owner().Name());
  StartRoutine(AutoAdvance());
}

engine::Routine CompleteLevelWindow::AutoAdvance() {
  float delay = AdvanceDelay(sceneController ? sceneController->GameType() : 0);
  if (delay < 0) co_await engine::NextFrame();
  else co_await engine::Wait(delay);
  if (sceneController) sceneController->NextLevel([this] { Hide(); });
}

void CompleteLevelWindow::Hide() {
  // A window that is already closed (the next level's reset closes it at once) has nothing to animate:
  // a trigger left on its animator would close it again the moment it next shows.
  if (!Owner().ActiveInHierarchy()) return;
  if (animator) animator->SetTrigger(shell::Const::HIDE_TRIGGER);
}

void CompleteLevelWindow::CheckAnimationComplete() {
  Window::Hide();
  alreadyClick = false;
}

void CompleteLevelWindow::Click() {
  if (!soundsManager) return;
  soundsManager->Stop();
  soundsManager->PlaySound(audio::SoundsTitles::MenuBtnClick);
}

void CompleteLevelWindow::OnNextLevelClicked() {
  Click();
  if (alreadyClick) return;
  alreadyClick = true;
  if (sceneController) sceneController->NextLevel([this] { Hide(); });
}

void CompleteLevelWindow::Reload() {
  shell::GameBus::ResetGameEvent.Invoke();
  Click();
  if (alreadyClick) return;
  alreadyClick = true;
  Hide();
  if (sceneController) sceneController->ReloadLevel();
}

}  // namespace ui
