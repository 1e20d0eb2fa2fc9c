/*
 * Runs the main menu from its opening sound to the tap that opens a game. The first enable of the
 * run builds the button wobbles and starts the Entry routine; later ones reset the elements and
 * restart the wobbles. Bus events start the music, pause the motion and switch the parental
 * button. _areButtonsEnabled gates the game buttons: it starts false, is set when loading ends or
 * the menu is loaded, and is cleared by an accepted tap.
 */
#include "game/ui/menu_animation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/audio/sounds_titles.h"
#include "game/shell/game_bus.h"
#include "game/shell/base/game_type.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/button_anim.h"
#include "game/ui/menu_buttons.h"
#include "game/ui/screen_manager.h"

namespace ui {

using shell::GameBus;

namespace {
constexpr float kMenuMusicVolume = 0.7f;
}

int MenuAnimation::GetGameIndexByButtonIndex(int index) {
  switch (index) {
    case Matchem: return shell::PutIn;
    case MixUp: return shell::Merge;
    case Jigsaw: return shell::Jigsaw;
    case Drawing: return shell::Painting;
    default: return 0;
  }
}

// Can return null when no sound service is found, so callers check the result before each use.
audio::SoundsManager* MenuAnimation::Sounds() {
  shell::GlobalDIHandler::Resolve(soundsManager);
  return soundsManager.Get();
}

void MenuAnimation::Awake() {
  GameBus::MenuLoaded.AddListener(*this, [this] {
    if (auto* sounds = Sounds()) sounds->SetBGMusic(audio::SoundsTitles::MenuBG, kMenuMusicVolume);
    EnableAllButtonsClicks();
  });
  GameBus::HideMenu.AddListener(*this, [this] {
    if (auto* sounds = Sounds()) sounds->SetBGMusic(audio::SoundsTitles::MenuBG, kMenuMusicVolume);
    for (auto& idle : _gameButtonsIdleTweenList) idle.Pause();
    // Pausing the entry sequence also holds back its completion step, which would start the music
    // and the wobbles. The music is therefore set in this handler, and the wobbles start again
    // through Init on the next enable.
    for (auto& tween : _fadeInTweenList) tween.Pause();
    if (menuScreen) menuScreen->SetActive(false);
  });
  GameBus::StartGameEvent.AddListener(*this, [this] {
    if (parentalZoneButton) parentalZoneButton->interactable = false;
  });
  GameBus::LeaveGameEvent.AddListener(*this, [this](bool) {
    if (parentalZoneButton) parentalZoneButton->interactable = true;
  });
}

void MenuAnimation::onInitialLoadingFinished() {
  // The click listeners are added once, while the taps are enabled again on each call.
  if (!wired_) {
    wired_ = true;
    for (std::size_t i = 0; i < _gameButtonList.size(); ++i) {
      engine::SceneObject* object = _gameButtonList[i].Get();
      engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
      if (!button) {
        engine::Log::Error("MenuAnimation: game button {} has no button", i);
        continue;
      }
      engine::Ref<engine::SceneObject> ref = object;
      // The index passed on is the button's place in the list, which must match MenuButtons even
      // when an earlier entry was skipped. The Ref is checked at the tap, since the object may be
      // gone by then.
      button->onClick.AddListener(*this, [this, ref, i] {
        if (ref) OnGameButtonClicked(*ref, int(i));
      });
    }
  }
  EnableAllButtonsClicks();
}

void MenuAnimation::Init() {
  // The flag is static, so a second menu object created in the same run takes the return path and
  // skips the entry.
  if (_isFirstEntering) {
    _isFirstEntering = false;
    _fadeInTweenList.clear();
    CreateButtonIdleTweens();
    StartRoutine(Entry());
    return;
  }
  // Full alpha, full scale and no rotation: the buttons stand upright before their wobbles begin
  // again.
  SetElementListVisualProps(1, 1, 0);
  RestartIdleTweens();
}

engine::Routine MenuAnimation::Entry() {
  co_await engine::Wait(0.1f);
  if (auto* sounds = Sounds()) sounds->PlaySound(audio::SoundsTitles::FinalSound);
  // With the default delay the music starts about 2 seconds after the enable: 0.1 before the
  // sound, then 1.9. The sequence is kept in _fadeInTweenList so that HideMenu can pause it.
  engine::Sequence toMusic = engine::Sequence::Create({.onComplete = [this] {
    if (auto* sounds = Sounds()) sounds->SetBGMusic(audio::SoundsTitles::MenuBG, kMenuMusicVolume);
    RestartIdleTweens();
    if (_cloudsAnimation) _cloudsAnimation->Play();
  }});
  toMusic.AppendInterval(_finalSoundToBgMusicDelay);
  _fadeInTweenList.push_back(toMusic);
}

void MenuAnimation::CreateButtonIdleTweens() {
  if (!_gameButtonsIdleTweenList.empty()) return;
  for (std::size_t i = 0; i < _gameButtonList.size(); ++i) {
    engine::SceneObject* button = _gameButtonList[i].Get();
    if (!button) continue;
    // Neighbouring buttons lean opposite ways.
    const float lean = i % 2 == 0 ? 7.f : -7.f;
    // One loop lasts 5 seconds, 2.5 to lean and 2.5 back to upright. It is created paused, so
    // nothing moves until RestartIdleTweens.
    engine::Sequence idle = engine::Sequence::Create({.loops = engine::kLoopForever, .paused = true});
    idle.Append(engine::Tween::Rotate(button->Rect(), {.to = lean, .duration = 2.5f}));
    idle.Append(engine::Tween::Rotate(button->Rect(), {.to = 0, .duration = 2.5f}));
    _gameButtonsIdleTweenList.push_back(idle);
  }
}

void MenuAnimation::RestartIdleTweens() {
  for (auto& idle : _gameButtonsIdleTweenList) idle.Restart();
}

void MenuAnimation::SetElementVisualProps(engine::SceneObject& element, float alpha, float scale, float angle) {
  // The -1 marker is compared exactly, so an angle of -1 degree cannot be set through here. An
  // element with both a label and an image has only the label's alpha changed.
  if (alpha != -1) {
    if (auto* label = element.GetComponent<engine::Label>()) label->color.a = alpha;
    else if (auto* image = element.GetComponent<engine::Image>()) image->color.a = alpha;
  }
  if (scale != -1) element.Rect().localScale = {scale, scale, 1};
  if (angle != -1) element.Rect().localEulerAngles = {0, 0, angle};
}

void MenuAnimation::SetElementListVisualProps(float alpha, float scale, float angle) {
  for (auto* list : {&_gameButtonList, &_uiElementList})
    for (auto& element : *list)
      if (element) SetElementVisualProps(*element, alpha, scale, angle);
}

void MenuAnimation::SetButtonsClickable(bool value) {
  // The flag stops taps in OnGameButtonClicked, while each ButtonAnim is told separately so that
  // the buttons' own state agrees with it.
  _areButtonsEnabled = value;
  for (auto& button : _gameButtonList)
    if (auto* anim = button ? button->GetComponent<ButtonAnim>() : nullptr) anim->UpdateButtonClickableState(value);
}

void MenuAnimation::EnableAllButtonsClicks() { SetButtonsClickable(true); }

void MenuAnimation::OnGameButtonClicked(engine::SceneObject& button, int index) {
  if (!_areButtonsEnabled) return;
  const int game = GetGameIndexByButtonIndex(index);
  // Switched off before the level screen is requested, so a quick tap on a second button cannot
  // open another game during the delay.
  SetButtonsClickable(false);
  // Only the tapped button stops wobbling; the bound on both lists covers a tap that comes before
  // the wobbles exist.
  for (std::size_t i = 0; i < _gameButtonList.size() && i < _gameButtonsIdleTweenList.size(); ++i)
    if (_gameButtonList[i] == &button) _gameButtonsIdleTweenList[i].Pause();
  engine::SceneObject* managerObject = engine::Engine::Current().Find("ScreenManager");
  ScreenManager* manager = managerObject ? managerObject->GetComponent<ScreenManager>() : nullptr;
  if (!manager) {
    engine::Log::Error("MenuAnimation: no \"ScreenManager\" object to open game {}", game);
    return;
  }
  manager->ShowLevelsDelay(game);
}

namespace {
// Counters and flags that live for the whole run; tests put them back between cases.
const engine::RunState::Keep menuAnimationRunState{MenuAnimation::_finalSoundToBgMusicDelay, MenuAnimation::_isFirstEntering, MenuAnimation::_areButtonsEnabled};
}  // namespace

}  // namespace ui
