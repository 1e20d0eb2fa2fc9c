#include "game/flow/screen_pictures.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/content/resources_manager.h"
#include "game/flow/scene_controller.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"

namespace flow {

using shell::GameBus;

void ScreenPictures::Awake() {
  GameBus::StartGameEvent.AddListener(*this, [this] { releaseWanted_ = true; });
  // Back from a game the level screen returns; the menu may follow it at a tap, with no wait.
  GameBus::LeaveGameEvent.AddListener(*this, [this](bool toMain) {
    if (auto* menu = MenuScreen(); menu && !toMain) content::ResourcesManager::PrefetchPictures(*menu);
  });
  Listen();
}

void ScreenPictures::Listen() {
  if (listening_) return;
  shell::GlobalDIHandler::Resolve(sceneController);
  if (!sceneController) return;
  listening_ = true;
  sceneController->onMenuLoad.AddListener(*this, [this](const ArgumentsPtr&, bool toMain) {
    engine::SceneObject* next = toMain ? MenuScreen() : levelScreen.Get();
    if (next) content::ResourcesManager::PrefetchPictures(*next);
  });
}

engine::SceneObject* ScreenPictures::MenuScreen() const { return Owner().FindChild("MenuScreen"); }

void ScreenPictures::LateUpdate() {
  Listen();
  if (!releaseWanted_) return;
  releaseWanted_ = false;
  // Released once the game's view has taken over, so the screens are hidden by then.
  int released = 0;
  for (engine::SceneObject* screen : {MenuScreen(), levelScreen.Get()})
    if (screen && !screen->ActiveInHierarchy())
      released += content::ResourcesManager::ReleasePictures(*screen, Owner().Parent());
  released += content::ResourcesManager::ReleaseLevelIcons(Owner().Parent());
  if (released > 0)
    engine::Log::Info("screens: {} pictures of the hidden menu and level screen let go while the game runs", released);
}

}  // namespace flow
