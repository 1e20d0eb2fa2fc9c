/*
 * Drives the sound manager through its public calls and checks its sources, its clip cache, the
 * stored mute flags and the recorded starts. An effect passes the mute flag first, then gets its
 * clip from the cache or by loading "Sounds/<title>", and then plays on a free source or a new
 * one. Music runs apart from this, on one source of its own with its own mute flag and fades. The
 * manager must have started before most of these checks, so the fixture steps one frame before
 * each test body.
 */
#include "game/audio/sounds_manager.h"

#include <gtest/gtest.h>

#include "game/audio/sound_container.h"
#include "game/audio/sounds_titles.h"
#include "game/audio/sounds_updater.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace {

using audio::SoundsTitles;
using save::SaveManager;
using Keys = save::SaveManager::SaveKeys;

class SoundsManagerTest : public audio_tests::SoundsTest {
 protected:
  SoundsManagerTest() { Step(); }  // the manager starts
};

TEST_F(SoundsManagerTest, MutedEffectsPlayNothingAndReturnNone) {
  manager->SetIsSoundsMute(true);
  EXPECT_TRUE(SaveManager::GetBool(Keys::MuteSounds, false));
  // The last argument decides whether the source is handed back, and muting must win over both
  // values. The checks after the loop show that a muted call neither starts a sound nor adds a
  // source.
  for (bool randomPitch : {false, true}) {
    EXPECT_FALSE(manager->PlaySound(SoundsTitles::Draw3, true, 1, randomPitch)) << randomPitch;
  }
  EXPECT_TRUE(starts.empty());
  EXPECT_TRUE(manager->audioSources.empty());

  manager->SetIsSoundsMute(false);
  EXPECT_TRUE(manager->PlaySound(SoundsTitles::Draw3, true, 1, true));
}

TEST_F(SoundsManagerTest, ReturnsThePlayingSourceWhenLoadingAndFromTheCache) {
  ASSERT_TRUE(manager->audioClips.empty());
  auto first = manager->PlaySound(SoundsTitles::Draw3, true, 1, true);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_TRUE(first->Loop());
  EXPECT_EQ(first->Clip()->Name(), "Draw3");
  EXPECT_EQ(manager->audioClips.size(), 1u);

  first->Stop();
  auto second = manager->PlaySound(SoundsTitles::Draw3, true, 1, true);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(manager->audioClips.size(), 1u) << "the second play comes from the cache";

  EXPECT_FALSE(manager->PlaySound(SoundsTitles::MenuBtnClick)) << "no source without the last flag";
  EXPECT_EQ(Started(), (std::vector<std::string>{"Draw3", "Draw3", "MenuBtnClick"}));
  EXPECT_FLOAT_EQ(starts[0].pitch, 1);
}

TEST_F(SoundsManagerTest, ALoopingEffectKeepsItsSourceAndTheNextEffectGetsAnother) {
  auto pencil = manager->PlaySound(SoundsTitles::Draw3, true, 1, true);
  RunFor(3);  // past the end of the 2 s clip: it loops
  ASSERT_TRUE(pencil->IsPlaying());

  auto click = manager->PlaySound(SoundsTitles::MenuBtnClick, false, 1, true);
  ASSERT_TRUE(click);
  EXPECT_NE(click.Get(), pencil.Get());
  EXPECT_EQ(manager->audioSources.size(), 2u);
  EXPECT_TRUE(pencil->IsPlaying());

  RunFor(0.5);  // the click has ended: its source is free again
  // The pool grows only when no source is free: the looping pencil holds one, so this effect must
  // land on the source the click has left, and the count stays at two.
  EXPECT_EQ(manager->PlaySound(SoundsTitles::ChooseColor, false, 1, true).Get(), click.Get());
  EXPECT_EQ(manager->audioSources.size(), 2u);
  EXPECT_EQ(pencil->Clip()->Name(), "Draw3") << "a busy source keeps its clip";

  pencil->SetLoop(false);  // the brush lets go: the pass ends and the source becomes free
  // A pass lasts 2 s, so 2.1 s reaches its end wherever the playhead stood when looping was
  // switched off.
  RunFor(2.1);
  EXPECT_FALSE(pencil->IsPlaying());
}

TEST_F(SoundsManagerTest, ATitleWithoutAClipLogsOnceAndPlaysNothing) {
  // Cleared so that the count of one error below belongs to this call alone. The source list must
  // stay empty too: a failed load may not leave an idle source behind.
  log.Clear();
  EXPECT_FALSE(manager->PlaySound("NoSuchSound", false, 1, true));
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("Sounds/NoSuchSound"));
  EXPECT_TRUE(starts.empty());
  EXPECT_TRUE(manager->audioSources.empty());
}

TEST_F(SoundsManagerTest, StopResetsEveryEffectSource) {
  auto quiet = manager->PlaySound(SoundsTitles::Draw3, true, 0.2f, true);
  auto erase = manager->PlaySound(SoundsTitles::Erase, true, 1, true);
  // This source now differs from each value checked below: it is playing, looping, muted and at
  // volume 0.2.
  quiet->SetMute(true);
  manager->Stop();
  for (auto* s : {quiet.Get(), erase.Get()}) {
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->Loop());
    EXPECT_FALSE(s->Mute());
    EXPECT_FLOAT_EQ(s->Volume(), 1);
  }
}

TEST_F(SoundsManagerTest, MusicOfThePlayingTrackIsNotRestarted) {
  manager->SetBGMusic(SoundsTitles::MenuBG, 0.7f);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->Loop());
  EXPECT_FLOAT_EQ(music->Volume(), 0.7f);
  RunFor(1);
  const double position = music->Time();
  EXPECT_NEAR(position, 1.0, 0.05);

  manager->SetBGMusic(SoundsTitles::MenuBG, 0.7f);
  // No time passes between the two calls, so a restart would show as a drop from about 1 s to 0,
  // and as a second entry in the recorded starts.
  EXPECT_GE(music->Time(), position);
  EXPECT_EQ(Started(), (std::vector<std::string>{"MenuBG"}));

  manager->SetBGMusic(SoundsTitles::JigsawBG, 0.7f);
  EXPECT_EQ(music->Clip()->Name(), "JigsawBG");
  EXPECT_LT(music->Time(), 0.05);

  // After StopMusic the same title starts again rather than leaving the game silent.
  manager->StopMusic();
  EXPECT_FALSE(music->IsPlaying());
  manager->SetBGMusic(SoundsTitles::JigsawBG, 0.7f);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(Started(), (std::vector<std::string>{"MenuBG", "JigsawBG", "JigsawBG"}));
}

TEST_F(SoundsManagerTest, MusicMuteIsStoredAndActsAtOnce) {
  manager->SetBGMusic(SoundsTitles::MenuBG, 0.7f);
  manager->SetIsMusicMute(true);
  EXPECT_TRUE(SaveManager::GetBool(Keys::MuteMusic, false));
  EXPECT_TRUE(manager->IsMusicMute());
  EXPECT_TRUE(music->Mute());
  EXPECT_TRUE(music->IsPlaying()) << "muted music keeps its place";

  manager->SetBGMusic(SoundsTitles::DrawBG, 0.7f);  // a new track starts muted too
  EXPECT_TRUE(music->Mute());

  // The mute is checked on the mixed output as well. No effect is playing, so each sample must be
  // exactly zero and not merely quiet.
  auto& system = engine::AudioSystem::Get();
  system.StartCapture();
  RunFor(0.2);
  for (float sample : system.TakeCapture()) ASSERT_EQ(sample, 0.0f);

  manager->SetIsMusicMute(false);
  EXPECT_FALSE(music->Mute());
  EXPECT_FALSE(SaveManager::GetBool(Keys::MuteMusic, true));
}

TEST_F(SoundsManagerTest, FadesLowerAndRaiseTheMusic) {
  manager->SetBGMusic(SoundsTitles::MenuBG, 0.7f);
  manager->SetMusicDown();
  EXPECT_FLOAT_EQ(manager->speed, 5);
  Step(12);  // ten steps of 0.05 from 0.5
  EXPECT_LE(manager->currentVol, 1e-4f);
  EXPECT_LE(music->Volume(), 1e-4f);

  manager->SetMusicUp();
  EXPECT_FLOAT_EQ(manager->speed, 3);
  // Speed 5 moved the volume by 0.05 a step, so speed 3 moves it by 0.03: 20 steps reach about
  // 0.6, between the two bounds below. Another 20 pass 1, where the source's volume stops. The
  // fade thus ends at full volume and not at the 0.7 given to SetBGMusic.
  Step(20);
  EXPECT_GT(music->Volume(), 0.5f);
  EXPECT_LT(music->Volume(), 0.7f) << "still rising";
  Step(20);
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
  EXPECT_GE(manager->currentVol, 1.0f);
}

TEST_F(SoundsManagerTest, UnmuteRestoresEffectSources) {
  auto pencil = manager->PlaySound(SoundsTitles::Draw3, true, 0.3f, true);
  pencil->SetMute(true);
  // Effects were audible already, so the reset does not depend on the flag changing. It sets the
  // volume to 1 and does not bring back the 0.3 the sound was played at.
  manager->SetIsSoundsMute(false);  // storing the flag also unmutes
  EXPECT_FALSE(pencil->Mute());
  EXPECT_FLOAT_EQ(pencil->Volume(), 1);

  pencil->SetMute(true);
  manager->Owner().SetActive(false);
  manager->Owner().SetActive(true);  // enabling unmutes as well
  EXPECT_FALSE(pencil->Mute());
}

TEST_F(SoundsManagerTest, UpdaterFillsTheCacheFromTheContainer) {
  auto container = std::make_shared<audio::SoundContainer>();
  container->Load();
  EXPECT_EQ(container->Clips.size(), SoundsTitles::All.size());
  // The scene configuration sets the fields before the object becomes active.
  auto& holder = scene.CreateObject("Holder");
  holder.SetActive(false);
  auto& configured = holder.AddComponent<audio::SoundsUpdater>();
  configured.soundsManager = manager;
  configured.soundContainer = container;
  holder.SetActive(true);
  // Checked without a step in between: activating the updater is enough to fill the cache.
  EXPECT_EQ(manager->audioClips.size(), SoundsTitles::All.size());
  log.Clear();
  manager->PlaySound(SoundsTitles::PageSwipe);
  EXPECT_EQ(manager->audioClips.size(), SoundsTitles::All.size()) << "found in the cache, not loaded again";
}

// A fixture without the step in its constructor, because the flag has to be stored before the
// manager starts and reads it.
class SoundsManagerStartTest : public audio_tests::SoundsTest {};

TEST_F(SoundsManagerStartTest, StartingMutesTheMusicWhenTheFlagIsSet) {
  SaveManager::SetBool(Keys::MuteMusic, true);
  Step();
  EXPECT_TRUE(music->Mute());
}

}  // namespace
