/*
 * Sources in a scene are played through the mixer and judged by what comes out: pitch by measured
 * frequency, volume and mute by peak, looping and stopping by IsPlaying and Time. The fixture
 * starts a capture on the shared AudioSystem, and Render drops what was mixed earlier, runs the
 * frames and returns the left channel. A change made between frames needs a moment to arrive in
 * the mix, so the volume and pitch tests leave out a short stretch after it.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "tests/engine/audio/audio_test_util.h"
#include "tests/support/engine_fixture.h"

namespace {

using audio_test::Frequency;
using audio_test::Left;
using audio_test::Peak;
using audio_test::Sine;

class AudioSourceTest : public testing_support::EngineFixture {
 protected:
  AudioSourceTest() : audio(engine::AudioSystem::Get()) { audio.StartCapture(); }

  engine::AudioSource& NewSource(const char* name = "speaker") {
    return scene.CreateObject(name).AddComponent<engine::AudioSource>();
  }
  /// Runs the frames of `seconds` and returns the left channel of what was mixed meanwhile.
  std::vector<float> Render(double seconds) {
    audio.TakeCapture();
    RunFor(seconds);
    return Left(audio.TakeCapture());
  }

  engine::AudioSystem& audio;
};

// WithParamInterface adds only the parameter. The fixture already derives from Test, and
// TestWithParam would bring in a second copy of that base.
class PitchTest : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

TEST_P(PitchTest, PitchScalesTheFrequency) {
  auto& source = NewSource();
  // Four seconds outlast the half second rendered even at pitch 3, where the clip is used up in
  // 1.33 s, so no silence enters the measurement.
  source.SetClip(Sine("tone", 440, 4));
  source.SetPitch(GetParam());
  source.Play();
  EXPECT_NEAR(Frequency(Render(0.5)), 440 * GetParam(), 440 * GetParam() * 0.005);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTest, ::testing::Values(0.5f, 1.0f, 1.5f, 2.0f, 3.0f));

TEST_F(AudioSourceTest, PitchChangesWhilePlayingAndStaysInRange) {
  auto& source = NewSource();
  source.SetClip(Sine("tone", 440, 4));
  source.Play();
  EXPECT_NEAR(Frequency(Render(0.25)), 440, 2);
  source.SetPitch(2);
  std::vector<float> after = Render(0.25);
  EXPECT_NEAR(Frequency({after.begin() + 480, after.end()}), 880, 4);  // past the block that was mixed at 1

  // A value out of range is clamped to the nearest limit, not ignored, so the getter gives the
  // limit and not the 2 set before.
  source.SetPitch(10);
  EXPECT_EQ(source.Pitch(), engine::AudioSource::kMaxPitch);
  source.SetPitch(0.1f);
  EXPECT_EQ(source.Pitch(), engine::AudioSource::kMinPitch);
}

TEST_F(AudioSourceTest, VolumeScalesTheAmplitudeAndMuteSilences) {
  auto& full = NewSource();
  full.SetClip(Sine("tone", 440, 4, 0.8));
  full.Play();
  const float fullPeak = Peak(Render(0.1));
  EXPECT_NEAR(fullPeak, 0.8f, 0.01f);  // clips reach both speakers at their own level

  full.SetVolume(0.5f);
  Render(0.05);  // the gain glides to its new value within a block
  EXPECT_NEAR(Peak(Render(0.1)) / fullPeak, 0.5f, 0.01f);

  full.SetMute(true);
  Render(0.05);
  EXPECT_EQ(Peak(Render(0.1)), 0.0f);
  EXPECT_TRUE(full.IsPlaying());
  // Unmuting brings back half the peak, not the full one: mute leaves the volume as it was set.
  full.SetMute(false);
  Render(0.05);
  EXPECT_NEAR(Peak(Render(0.1)) / fullPeak, 0.5f, 0.01f);

  // The source itself is unmuted here, so the silence can only come from the system-wide switch.
  audio.SetMuted(true);
  Render(0.05);
  EXPECT_EQ(Peak(Render(0.1)), 0.0f);
  EXPECT_TRUE(full.IsPlaying());
}

TEST_F(AudioSourceTest, AClipPlaysOnceThenStops) {
  auto& source = NewSource();
  source.SetClip(Sine("blip", 440, 0.25));
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  RunFor(0.2);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.2, 0.03);
  std::vector<float> tail = Render(0.2);
  EXPECT_FALSE(source.IsPlaying());
  // The tail starts at 0.2 s and the clip ends at 0.25 s. Checking from 0.1 s into the tail leaves
  // a margin of 0.05 s after that end.
  EXPECT_EQ(Peak({tail.begin() + 0.1 * audio_test::kRate, tail.end()}), 0.0f);

  source.Play();  // plays again from the start
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndTurningItOffLetsThePassEnd) {
  auto& source = NewSource();
  source.SetClip(Sine("loop", 440, 0.25));
  source.SetLoop(true);
  source.Play();
  RunFor(1.1);  // four passes and a bit
  EXPECT_TRUE(source.IsPlaying());
  // 1.1 s is four passes of 0.25 s plus 0.1 s, so Time must count within the current pass and give
  // about 0.1.
  const double position = source.Time();
  EXPECT_GT(position, 0.05);
  EXPECT_LT(position, 0.15);

  source.SetLoop(false);
  // This brings the pass to about 0.15 s of its 0.25 s. The next 0.15 s run past its end.
  RunFor(0.05);
  EXPECT_TRUE(source.IsPlaying()) << "the current pass is not cut off";
  RunFor(0.15);
  EXPECT_FALSE(source.IsPlaying()) << "and it is the last one";
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsItsSound) {
  auto& source = NewSource();
  source.SetClip(Sine("tone", 440, 2));
  // A looping sound cannot end by itself, so the stop must come from deactivating the object. No
  // frame runs before the check, so it has to take effect at once.
  source.SetLoop(true);
  source.Play();
  Step();
  source.Owner().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
  std::vector<engine::SoundStart> starts;
  audio.SoundStarted.AddListener([&](const engine::SoundStart& s) { starts.push_back(s); });
  auto& source = NewSource();
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(starts.empty());
}

}  // namespace
