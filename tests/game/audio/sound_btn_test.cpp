/*
 * Taps a button that carries a SoundBtn and reads the fixture's record of started sounds to see
 * what reached the manager. Each tap must start the clip once, unlooped and at volume 1, until
 * effects are muted.
 */
#include "game/audio/sound_btn.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/audio/sounds_titles.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace {

using SoundBtnTest = audio_tests::SoundsUiTest;

TEST_F(SoundBtnTest, EveryTapPlaysTheClipThroughTheManager) {
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& object = canvas.CreateChild("Play");
  // Inactive until the button and the clip are in place, as activation is when the component looks
  // for its button.
  object.SetActive(false);
  object.Rect().anchorMin = object.Rect().anchorMax = {0, 0};
  object.Rect().anchoredPosition = {500, 500};
  object.Rect().sizeDelta = {200, 200};
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::Button>();
  auto& sound = object.AddComponent<audio::SoundBtn>();
  sound.clip = engine::Resources::Load<engine::AudioClip>("Sounds/" + std::string(audio::SoundsTitles::MenuBtnClick));
  object.SetActive(true);  // finds the button on its object, and the manager at the first tap

  for (int i = 0; i < 2; ++i) {
    Pointer().Tap({500, 500});
    Step();
  }
  EXPECT_EQ(Started(), (std::vector<std::string>{"MenuBtnClick", "MenuBtnClick"}));
  EXPECT_EQ(sound.soundsManager.Get(), manager);
  // Fatal on a wrong count, because the lines below index the first start.
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_FALSE(starts[0].loop);
  EXPECT_FLOAT_EQ(starts[0].volume, 1);

  manager->SetIsSoundsMute(true);
  Pointer().Tap({500, 500});
  Step();
  EXPECT_EQ(starts.size(), 2u) << "muted effects stay silent";
}

}  // namespace
