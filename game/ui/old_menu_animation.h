// OldMenuAnimation: the alternative entry of the main menu — the game buttons appear one after another
// through their state machines, then the settings buttons, title and clouds. It acts only where the
// scene carries it; nothing else refers to it.
// Scene fields: _buttonsAppearingScaleDelay, _startBgAnimationDelay, _settingsButtonsAppearingDelay,
// _soundAnimation, _musicAnimation, _tittleAnimation, _cloudsAnimation, _buttonImages,
// _animationObjects, _buttonsAnimators (four, in MenuButtons order), blockPanel, soundsManager
// (default: the service lookup).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/motion/animator.h"
#include "engine/motion/clip_player.h"
#include "engine/ui/image.h"
#include "game/audio/sounds_manager.h"

namespace ui {

class OldMenuAnimation : public engine::Component {
 public:
  /// Seconds between two buttons appearing, before the first one, and before the settings buttons.
  float _buttonsAppearingScaleDelay = 0;
  float _startBgAnimationDelay = 0;
  float _settingsButtonsAppearingDelay = 0;
  engine::Ref<engine::ClipPlayer> _soundAnimation;
  engine::Ref<engine::ClipPlayer> _musicAnimation;
  engine::Ref<engine::ClipPlayer> _tittleAnimation;
  engine::Ref<engine::ClipPlayer> _cloudsAnimation;
  std::vector<engine::Ref<engine::Image>> _buttonImages;
  std::vector<engine::Ref<engine::SceneObject>> _animationObjects;
  std::vector<engine::Ref<engine::Animator>> _buttonsAnimators;
  engine::Ref<engine::SceneObject> blockPanel;
  engine::Ref<audio::SoundsManager> soundsManager;
  static constexpr float _scaleDuraction = 1.4f;
  static inline bool _isFirstStart = false;
  static inline bool _isClouds = false;

  /// The menu's idle state on a return: clouds and the buttons' "Rotation".
  void ContinueAnim();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine FirstStart();
  void ShowButton(std::size_t index, std::string_view state);
  audio::SoundsManager* Sounds();
};

}  // namespace ui
