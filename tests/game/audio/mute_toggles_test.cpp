/*
 * Builds the music and sound toggles on a canvas, taps them with a simulated touch and checks that
 * the picture, the stored flag and the sound manager agree. A toggle's state is the inverse of its
 * flag: with MuteMusic stored as true, State() is false and the "off" sprite shows. The music
 * toggle must act on a track that is already playing, while the sound toggle decides whether the
 * next PlaySound starts anything.
 */
#include <gtest/gtest.h>

#include "engine/gfx/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/audio/mute_handlers.h"
#include "game/audio/sounds_titles.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace {

using engine::Vec2;
using save::SaveManager;
using Keys = save::SaveManager::SaveKeys;

class MuteTogglesTest : public audio_tests::SoundsUiTest {
 protected:
  MuteTogglesTest() : canvas(scene.CreateObject("Canvas")) { canvas.AddComponent<engine::Canvas>(); }

  /// A 200 x 200 toggle centred at `center`, built as the settings screen does: picture and sprites
  /// set, then the object activated.
  template <class Toggle>
  Toggle& MakeToggle(const char* name, Vec2 center) {
    auto& object = canvas.CreateChild(name);
    // Kept inactive while it is put together, so the toggle cannot start before its image and both
    // sprites are set.
    object.SetActive(false);
    object.Rect().anchorMin = object.Rect().anchorMax = {0, 0};
    object.Rect().anchoredPosition = center;
    object.Rect().sizeDelta = {200, 200};
    auto& picture = object.AddComponent<engine::Image>();
    auto& toggle = object.AddComponent<Toggle>();
    toggle.image = &picture;
    toggle.enable = on;
    toggle.disable = off;
    object.SetActive(true);
    Step();
    return toggle;
  }
  void Tap(Vec2 at) {
    Pointer().PressAt(at, engine::PointerSource::Touch);
    Pointer().Release();
    Step();
  }
  engine::Sprite* Shown(audio::CheckBox& toggle) { return toggle.image->sprite.get(); }

  engine::SceneObject& canvas;
  // Blank sprites, told apart by address alone, which is why the tests compare the pointer from
  // Shown() with these two.
  std::shared_ptr<engine::Sprite> on = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> off = std::make_shared<engine::Sprite>();
};

TEST_F(MuteTogglesTest, StartShowsTheStoredFlags) {
  // Just the music flag is stored, so the sounds toggle shows the default as well: with no flag,
  // effects are audible.
  SaveManager::SetBool(Keys::MuteMusic, true);
  auto& sounds = MakeToggle<audio::SoundsMuteHandler>("Sounds", {300, 500});
  auto& musicToggle = MakeToggle<audio::MusicMuteHandler>("Music", {700, 500});
  EXPECT_EQ(sounds.soundsManager.Get(), manager) << "found through the service lookup";
  EXPECT_TRUE(sounds.State());
  EXPECT_EQ(Shown(sounds), on.get());
  EXPECT_FALSE(musicToggle.State());
  EXPECT_EQ(Shown(musicToggle), off.get());
  EXPECT_TRUE(SaveManager::GetBool(Keys::MuteMusic, false)) << "starting stores the same flag again";
}

TEST_F(MuteTogglesTest, TappingTheMusicToggleStoresAndMutesAtOnce) {
  manager->SetBGMusic(audio::SoundsTitles::MenuBG, 0.7f);
  auto& toggle = MakeToggle<audio::MusicMuteHandler>("Music", {700, 500});
  Tap({700, 500});
  EXPECT_FALSE(toggle.State());
  EXPECT_EQ(Shown(toggle), off.get());
  EXPECT_TRUE(SaveManager::GetBool(Keys::MuteMusic, false));
  EXPECT_TRUE(music->Mute());

  Tap({700, 500});
  // The default passed to GetBool is the opposite of the expected value, so a flag that was never
  // stored fails the check instead of passing by luck.
  EXPECT_FALSE(SaveManager::GetBool(Keys::MuteMusic, true));
  EXPECT_FALSE(music->Mute());
  EXPECT_EQ(Shown(toggle), on.get());
}

TEST_F(MuteTogglesTest, TappingTheSoundToggleOnStoresTheFlagAndEffectsFollow) {
  SaveManager::SetBool(Keys::MuteSounds, true);
  auto& toggle = MakeToggle<audio::SoundsMuteHandler>("Sounds", {300, 500});
  EXPECT_FALSE(toggle.State());
  EXPECT_FALSE(manager->PlaySound(audio::SoundsTitles::Draw3, true, 1, true));

  Tap({300, 500});  // on: audible
  EXPECT_FALSE(SaveManager::GetBool(Keys::MuteSounds, true));
  EXPECT_TRUE(manager->PlaySound(audio::SoundsTitles::Draw3, true, 1, true));

  toggle.SetState(false);  // stored, picture untouched
  EXPECT_TRUE(SaveManager::GetBool(Keys::MuteSounds, false));
  EXPECT_EQ(Shown(toggle), on.get());
}

}  // namespace
