/*
 * Moves between the main menu and the level screen, either at once or through a timed routine that
 * plays sounds and raises bus events for the menu's animation. ShowLevelsDelay and ShowLevels both
 * return without effect while allowToLoad is false, which the routine makes it during its first
 * wait.
 */
#include "game/ui/screen_manager.h"

#include "engine/ui/button.h"
#include "game/audio/sounds_titles.h"
#include "game/content/images_manager.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/level_item.h"
#include "game/ui/level_screen.h"

namespace ui {

using shell::GameBus;

void ScreenManager::Injection(engine::Ref<audio::SoundsManager> sounds, engine::Ref<flow::SceneController> controller) {
  soundsManager = sounds;
  sceneController = controller;
}

void ScreenManager::Awake() {
  shell::GlobalDIHandler::Resolve(soundsManager);
  shell::GlobalDIHandler::Resolve(sceneController);
  allowToLoad = true;
  content::ImagesManager::InitFolders();
  if (levelScreen) {
    levelScreen->Listen();
    levelScreen->InitItems();
  }
  engine::Button* back = backButton ? backButton->GetComponent<engine::Button>() : nullptr;
  if (back)
    back->onClick.AddListener(*this, [this] {
      if (levelScreen) levelScreen->OnBtnBackClick();
    });
}

void ScreenManager::PlaySound(std::string_view title) {
  shell::GlobalDIHandler::Resolve(soundsManager);
  if (soundsManager) soundsManager->PlaySound(title);
}

void ScreenManager::ShowLevelsDelay(int index) {
  if (allowToLoad) StartRoutine(OpenLevels(index));
}

engine::Routine ScreenManager::OpenLevels(int gameIndex) {
  allowToLoad = false;
  PlaySound(audio::SoundsTitles::MenuBtnClick);
  // Hidden for the length of the transition; it comes back once the level screen has been opened.
  if (backButton) backButton->SetActive(false);
  co_await engine::Wait(1.5f);
  allowToLoad = true;
  GameBus::AsyncLoadEvent.Invoke(true);
  co_await engine::Wait(0.9f);
  // Set before the level screen is activated, so that code run by the activation already finds the
  // chosen game.
  LevelItem::GameType = gameIndex;
  if (levelScreen) levelScreen->Owner().SetActive(true);
  GameBus::HideMenu.Invoke();
  if (levelScreen) levelScreen->OpenLevelScreen(gameIndex);
  if (backButton) backButton->SetActive(true);
  // The level screen opens 2.4 s after the request (1.5 + 0.9); this wait puts the button
  // animation at 2.9 s.
  co_await engine::Wait(0.5f);
  GameBus::AnimateBtns.Invoke();
  PlaySound(audio::SoundsTitles::LoadIcons);
  co_await engine::Wait(0.2f);
}

void ScreenManager::ShowLevels(int gameIndex) {
  if (!allowToLoad || !levelScreen) return;
  levelScreen->Owner().SetActive(true);
  if (menuScreen) menuScreen->SetActive(false);
  levelScreen->OpenLevelScreen(gameIndex);
}

// MenuLoaded is raised last, after the level screen is hidden and the menu activated, so its
// listeners find the switch done.
void ScreenManager::ShowMainScreen(bool) {
  PlaySound(audio::SoundsTitles::MenuBtnClick);
  if (levelScreen) levelScreen->Hide();
  if (menuScreen) menuScreen->SetActive(true);
  GameBus::MenuLoaded.Invoke();
}

}  // namespace ui
