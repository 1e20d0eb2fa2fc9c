// CompleteLevelWindow: shown when a drag game's level is finished; moves on to the next level by itself
// after a pause that depends on the game, or at once on "next"; "again" replays the level.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/ui/window.h"

namespace engine {
class Animator;
}
namespace audio {
class SoundsManager;
}
namespace flow {
class SceneController;
}

namespace ui {

class CompleteLevelWindow : public Window {
 public:
  engine::Ref<engine::Animator> animator;
  /// Found through the service lookup when not configured.
  engine::Ref<audio::SoundsManager> soundsManager;
  engine::Ref<flow::SceneController> sceneController;
  /// A button's action is under way: further presses are ignored.
  bool alreadyClick = false;

  void Show(flow::ArgumentsPtr hashtable) override;
  /// Fires the hide animation; the window closes when it calls CheckAnimationComplete.
  void Hide() override;
  void CheckAnimationComplete();
  void OnNextLevelClicked();
  void Reload();

  /// Seconds before the window moves on by itself, by game.
  static float AdvanceDelay(int gameType);

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine AutoAdvance();
  void CloseNow();
  void Click();
};

}  // namespace ui
