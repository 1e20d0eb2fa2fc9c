// ScreenManager: switches between the main menu and the level screen; its object is named
// "ScreenManager", by which the menu finds it. Holds the main canvas's layout-to-pixel factor for
// everything that turns layout sizes into pixels.
// Scene fields: levelScreen, menuScreen (the main menu's object), backButton (the level screen's back
// button object; a Button on it is bound to LevelScreen::OnBtnBackClick); soundsManager and
// sceneController come from Injection or, when left empty, from the service lookup.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/sounds_manager.h"
#include "game/flow/scene_controller.h"
#include "game/ui/metrics/screen_metrics.h"

namespace ui {

class LevelScreen;

class ScreenManager : public engine::Component {
 public:
  /// The main canvas's scale factor: 1 until start-up stores the real one (the value ScreenMetrics holds).
  static inline float& MainCanvasScaleFactor = ScreenMetrics::MainCanvasScaleFactor;

  engine::Ref<LevelScreen> levelScreen;
  engine::Ref<engine::SceneObject> menuScreen;
  engine::Ref<engine::SceneObject> backButton;
  engine::Ref<audio::SoundsManager> soundsManager;
  engine::Ref<flow::SceneController> sceneController;
  /// Cleared while the level screen's opening sequence runs, so that a second request is ignored.
  bool allowToLoad = true;

  void Injection(engine::Ref<audio::SoundsManager> sounds, engine::Ref<flow::SceneController> controller);
  /// Opens `index`'s level screen (a GameType value) after the menu's 2.4 s leave sequence.
  void ShowLevelsDelay(int index);
  /// Opens `gameIndex`'s level screen at once, without sound.
  void ShowLevels(int gameIndex);
  /// Back to the main menu; raises MenuLoaded. The argument is not used.
  void ShowMainScreen(bool isFromLevelScreen);
  void UpdateMenuScreen(engine::Ref<engine::SceneObject> menu) { menuScreen = menu; }

 protected:
  void Awake() override;
  void OnEnable() override { allowToLoad = true; }

 private:
  engine::Routine OpenLevels(int gameIndex);
  void PlaySound(std::string_view title);
};

}  // namespace ui
