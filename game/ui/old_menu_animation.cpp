/*
 * Runs the menu's entrance once and its idle state on later visits. OnEnable picks the path by the
 * static _isFirstStart: while it is false, the images are prepared and the FirstStart routine
 * reveals the buttons by timed waits; afterwards the block panel is hidden, the music set and the
 * clouds and button rotation started. Both flags are static, so they outlast a single component
 * and a rebuilt menu goes straight to idle.
 */
#include "game/ui/old_menu_animation.h"

#include "engine/core/run_state.h"
#include "game/audio/sounds_titles.h"
#include "game/shell/game_bus.h"
#include "game/shell/global_di_handler.h"

namespace ui {

namespace {
constexpr float kOldMenuMusicVolume = 0.7f;

void PlayClip(const engine::Ref<engine::ClipPlayer>& player) {
  if (player) player->Play();
}
}  // namespace

audio::SoundsManager* OldMenuAnimation::Sounds() {
  // The lookup is repeated while the reference is empty and may still give null, so callers test
  // the result.
  if (!soundsManager) soundsManager = shell::GlobalDIHandler::GetItem<audio::SoundsManager>();
  return soundsManager.Get();
}

void OldMenuAnimation::Awake() {
  shell::GameBus::MenuLoaded.AddListener(*this, [this] {
    if (auto* sounds = Sounds()) sounds->SetBGMusic(audio::SoundsTitles::MenuBG, kOldMenuMusicVolume);
  });
}

void OldMenuAnimation::OnEnable() {
  if (!_isFirstStart) {
    for (auto& image : _buttonImages)
      if (image) image->SetEnabled(false);
    for (auto& object : _animationObjects)
      if (auto* image = object ? object->GetComponent<engine::Image>() : nullptr) {
        image->SetEnabled(true);
        image->color.a = 0;
      }
    StartRoutine(FirstStart());
    return;
  }
  if (blockPanel) blockPanel->SetActive(false);
  if (auto* sounds = Sounds()) sounds->SetBGMusic(audio::SoundsTitles::MenuBG, kOldMenuMusicVolume);
  if (_isClouds) {
    for (auto& animator : _buttonsAnimators)
      if (animator) {
        animator->SetEnabled(true);
        animator->SetTrigger("Rotation");
      }
    PlayClip(_cloudsAnimation);
  } else {
    ContinueAnim();
  }
}

void OldMenuAnimation::ContinueAnim() {
  _isClouds = true;
  PlayClip(_cloudsAnimation);
  for (auto& animator : _buttonsAnimators)
    if (animator) {
      if (animator->Controller()) animator->Play("Rotation");
      animator->SetEnabled(true);
    }
}

void OldMenuAnimation::ShowButton(std::size_t index, std::string_view state) {
  // A missing slot or empty reference skips that button only; FirstStart's waits still run, so the
  // others keep their timing.
  engine::Animator* animator = index < _buttonsAnimators.size() ? _buttonsAnimators[index].Get() : nullptr;
  if (!animator) return;
  animator->SetEnabled(true);
  if (animator->Controller()) animator->Play(state);
}

engine::Routine OldMenuAnimation::FirstStart() {
  co_await engine::Wait(0.05f);
  // From here on, the next OnEnable takes the return path.
  _isFirstStart = true;
  co_await engine::Wait(0.05f);
  // With a start delay of 1 and a button delay of 0.5, the first button shows at about 1.1 seconds
  // and the fourth at about 2.6.
  co_await engine::Wait(_startBgAnimationDelay);
  ShowButton(0, "MatchIcon");
  co_await engine::Wait(_buttonsAppearingScaleDelay);
  ShowButton(1, "MixupIcon");
  co_await engine::Wait(_buttonsAppearingScaleDelay);
  ShowButton(2, "JigsawIcon");
  co_await engine::Wait(_buttonsAppearingScaleDelay);
  ShowButton(3, "DrawIcon");
  co_await engine::Wait(_settingsButtonsAppearingDelay);
  for (auto& object : _animationObjects)
    if (object) object->SetActive(true);
  PlayClip(_soundAnimation);
  PlayClip(_musicAnimation);
  PlayClip(_tittleAnimation);
  if (auto* sounds = Sounds()) sounds->PlaySound(audio::SoundsTitles::FinalSound);
  co_await engine::Wait(_scaleDuraction);
}

namespace {
// Counters and flags that live for the whole run; tests put them back between cases.
const engine::RunState::Keep oldMenuAnimationRunState{OldMenuAnimation::_isFirstStart, OldMenuAnimation::_isClouds};
}  // namespace

}  // namespace ui
