// The real game, headless, for tests that play it as a child would: the start-up scene that loads the
// game scene, a fresh data folder and preference key, every sound start recorded, and the steps every
// such test takes (wait for the menu, open a game's level screen, swipe). Links the game's scenes.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "game/save/encrypt_key.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/startup_scene.h"
#include "game/ui/level_item.h"
#include "game/ui/level_screen.h"
#include "game/ui/menu_animation.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/ui_fixture.h"

namespace testing_support {

class RealGameFixture : public UiFixture {
 protected:
  RealGameFixture() {
    setenv("PLAYROOM_PREFS_KEY", "real-game-test", 1);
    save::EncryptKey::ResetInstance();
    soundListener_ =
        engine::AudioSystem::Get().SoundStarted.AddListener([this](const engine::SoundStart& s) { sounds.push_back(s); });
  }
  ~RealGameFixture() override {
    // The engine outlives this fixture's members: sounds played while the scenes close must not reach them.
    engine::AudioSystem::Get().SoundStarted.RemoveListener(soundListener_);
    unsetenv("PLAYROOM_PREFS_KEY");
    save::EncryptKey::ResetInstance();
  }

  /// Builds the start-up scene, which loads the game scene as the program does.
  void StartGame() { scenes::BuildStartupScene(scene, scenes::BuildGameScene); }

  /// Steps until the menu takes taps and the loading screen is gone; null after `seconds`.
  ui::MenuAnimation* WaitForMenu(double seconds = 8) {
    ui::MenuAnimation* menu = nullptr;
    bool up = StepUntil(
        [&] {
          menu = engine.FindObjectOfType<ui::MenuAnimation>();
          return menu && ui::MenuAnimation::_areButtonsEnabled && !engine.Find("InitialLoadingCanvas");
        },
        seconds);
    return up ? menu : nullptr;
  }

  /// The menu button of `game` (a GameType), or null.
  static engine::SceneObject* MenuButtonOf(ui::MenuAnimation& menu, int game) {
    for (int i = 0; i < int(menu._gameButtonList.size()); ++i)
      if (ui::MenuAnimation::GetGameIndexByButtonIndex(i) == game) return menu._gameButtonList[std::size_t(i)].Get();
    return nullptr;
  }

  /// Steps until the level screen of `game` shows its first tile; null after `seconds`.
  ui::LevelScreen* WaitForLevelScreen(int game, double seconds = 5) {
    ui::LevelScreen* screen = nullptr;
    bool up = StepUntil(
        [&] {
          screen = engine.FindObjectOfType<ui::LevelScreen>();
          return screen && ui::LevelScreen::CurrentGameIndex == game && !screen->levelItems.empty() &&
                 screen->levelItems[0]->Owner().ActiveInHierarchy();
        },
        seconds);
    return up ? screen : nullptr;
  }

  /// Taps the menu button of `game` and steps until its level screen shows its first tile; null when there
  /// is no such button or the screen never came.
  ui::LevelScreen* OpenLevelScreen(ui::MenuAnimation& menu, int game) {
    engine::SceneObject* button = MenuButtonOf(menu, game);
    if (!button) return nullptr;
    Tap(*button);
    return WaitForLevelScreen(game);
  }

  /// A finger's swipe from `from` to `to` (pixels) in 15 frames.
  void Swipe(engine::Vec2 from, engine::Vec2 to) {
    Pointer().PressAt(from, engine::PointerSource::Touch);
    Step();
    for (int i = 1; i <= 15; ++i) {
      const float t = float(i) / 15;
      Pointer().MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Step();
    }
    Pointer().Release();
    Step(2);
  }

  /// How often `clip` has started.
  int Count(const std::string& clip) const {
    return int(std::count_if(sounds.begin(), sounds.end(), [&](const engine::SoundStart& s) { return s.clip == clip; }));
  }
  /// The game time at which `clip` first started, or -1.
  double FirstStart(const std::string& clip) const {
    for (auto& s : sounds)
      if (s.clip == clip) return s.time;
    return -1;
  }

  TempDataDir dir;
  /// Every sound started since the fixture was made, in order.
  std::vector<engine::SoundStart> sounds;

 private:
  engine::ListenerId soundListener_;
};

}  // namespace testing_support
