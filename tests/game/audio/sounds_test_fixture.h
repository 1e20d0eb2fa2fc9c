// The sound tests' scene: a SoundsManager with its music source on a child object, an empty
// preference folder with a known key, and every sound start recorded. On a plain engine fixture, or on
// the UI fixture for tests that tap widgets.
#pragma once

#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "game/audio/sounds_manager.h"
#include "game/save/encrypt_key.h"
#include "game/save/save_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/ui_fixture.h"

namespace audio_tests {

template <class Base>
class SoundsTestOn : public Base {
 protected:
  SoundsTestOn() {
    setenv("PLAYROOM_PREFS_KEY", "sounds-test", 1);
    save::EncryptKey::ResetInstance();
    engine::SceneObject& root = this->scene.CreateObject("SoundsManager");
    music = &root.CreateChild("Music").AddComponent<engine::AudioSource>();
    manager = &root.AddComponent<audio::SoundsManager>();
    manager->background = music;
    engine::AudioSystem::Get().SoundStarted.AddListener([this](const engine::SoundStart& s) { starts.push_back(s); });
  }
  ~SoundsTestOn() override {
    unsetenv("PLAYROOM_PREFS_KEY");
    save::EncryptKey::ResetInstance();
  }

  /// Titles of the sounds started so far.
  std::vector<std::string> Started() const {
    std::vector<std::string> titles;
    for (auto& s : starts) titles.push_back(s.clip);
    return titles;
  }

  testing_support::TempDataDir dir;
  engine::AudioSource* music = nullptr;
  audio::SoundsManager* manager = nullptr;
  std::vector<engine::SoundStart> starts;
};

using SoundsTest = SoundsTestOn<testing_support::EngineFixture>;
using SoundsUiTest = SoundsTestOn<testing_support::UiFixture>;

}  // namespace audio_tests
