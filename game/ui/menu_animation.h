// MenuAnimation: the main menu — its entry (the final chord, then music, wobbling buttons and clouds),
// the game buttons that open a game's level screen through the "ScreenManager" object, and the resets
// when the child comes back.
// Scene fields: menuScreen, _cloudsAnimation, _gameButtonList (four objects in MenuButtons order,
// each with a Button and a ButtonAnim), _uiElementList, soundsManager (default: the service lookup).
// Start-up calls onInitialLoadingFinished once the menu screen is active.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/motion/clip_player.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tween.h"
#include "engine/ui/button.h"
#include "game/audio/sounds_manager.h"

namespace ui {

class MenuAnimation : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> menuScreen;
  engine::Ref<engine::ClipPlayer> _cloudsAnimation;
  std::vector<engine::Ref<engine::SceneObject>> _gameButtonList;
  /// Pictures and texts whose alpha, scale and angle are reset when the menu returns.
  std::vector<engine::Ref<engine::SceneObject>> _uiElementList;
  /// One endless wobble per game button, built once.
  std::vector<engine::Sequence> _gameButtonsIdleTweenList;
  /// The entry's timed tweens; paused together when the menu hides.
  std::vector<engine::Tween> _fadeInTweenList;
  engine::Ref<audio::SoundsManager> soundsManager;
  /// The button to the parents' zone: off while a game is shown, on again when the child leaves it.
  engine::Ref<engine::Button> parentalZoneButton;
  /// Seconds from the final chord to the menu music.
  static inline float _finalSoundToBgMusicDelay = 1.9f;
  /// The first entry of the run is still to come.
  static inline bool _isFirstEntering = true;
  /// Game button taps are accepted.
  static inline bool _areButtonsEnabled = false;

  /// The game a button opens: 0 PutIn, 1 Merge, 2 Jigsaw, 3 Painting; 0 for any other index.
  static int GetGameIndexByButtonIndex(int index);
  /// Called once by start-up: wires the game buttons and accepts their taps.
  void onInitialLoadingFinished();
  /// Runs each time the menu is enabled: the first entry, or the reset of a return.
  void Init();
  void OnGameButtonClicked(engine::SceneObject& button, int index);
  void EnableAllButtonsClicks();
  /// -1 leaves a property alone; alpha goes to the element's label, else its image.
  static void SetElementVisualProps(engine::SceneObject& element, float alpha, float scale, float angle);

 protected:
  void Awake() override;
  void OnEnable() override { Init(); }

 private:
  engine::Routine Entry();
  void CreateButtonIdleTweens();
  void RestartIdleTweens();
  void SetElementListVisualProps(float alpha, float scale, float angle);
  void SetButtonsClickable(bool value);
  audio::SoundsManager* Sounds();
  bool wired_ = false;
};

}  // namespace ui
