// The mixer on its own: voices add up, gain changes glide instead of clicking, and the audio thread
// mixes while the main thread changes voices.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "tests/engine/audio/audio_test_util.h"

namespace {

constexpr int kRate = audio_test::kRate;

// A mono clip holding one level: what a voice adds to the mix is then its gain times that level.
std::shared_ptr<engine::AudioClip> Level(float level, double seconds = 1) {
  // Scaling by 32768 makes the test levels exact: 0.25 becomes 8192 and 0.5 becomes 16384. A level
  // has to stay below 1, as 32768 does not fit in 16 bits.
  std::vector<std::int16_t> s(std::size_t(seconds * kRate), std::int16_t(std::lround(level * 32768)));
  return std::make_shared<engine::AudioClip>("level", kRate, 1, std::move(s));
}

std::vector<float> Mix(engine::Mixer& mixer, int frames) {
  std::vector<float> out(2 * std::size_t(frames));
  mixer.Render(out.data(), frames);
  return out;
}

TEST(MixerTest, VoicesAddUpAndAGainChangeGlidesToItsValue) {
  engine::Mixer mixer;
  ASSERT_TRUE(mixer.Open(kRate));
  const engine::Mixer::Voice a = mixer.CreateVoice(), b = mixer.CreateVoice();
  mixer.SetClip(a, Level(0.25f));
  mixer.SetClip(b, Level(0.5f));
  mixer.Play(a);
  mixer.Play(b);
  // The whole test renders 2400 frames, 50 ms of clips that last a second, so no voice runs out
  // and a drop in level comes from a gain.
  std::vector<float> out = Mix(mixer, 480);
  for (float s : out) ASSERT_FLOAT_EQ(s, 0.75f) << "both channels, both voices, at once";

  mixer.SetGain(a, 0);
  out = Mix(mixer, 960);
  float steepest = 0;
  // The stride of 2 compares each left sample with the left one before it. The limit of 0.0025 a
  // frame means the fade must take more than 100 frames, about 2 ms.
  for (std::size_t i = 2; i < out.size(); i += 2) steepest = std::max(steepest, std::fabs(out[i] - out[i - 2]));
  EXPECT_LT(steepest, 0.25f / 100) << "the quarter fades over a few milliseconds, not in one step";
  // The glide starts from the old gain, so the first frame is still close to 0.75.
  EXPECT_GT(out[0], 0.74f);
  EXPECT_FLOAT_EQ(out.back(), 0.5f) << "and arrives";

  mixer.SetMasterGain(0);
  // This block takes up the fade of the master gain, so the next one can be held to exact silence.
  Mix(mixer, 480);
  out = Mix(mixer, 480);
  EXPECT_EQ(audio_test::Peak(out), 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(b)) << "silenced, still playing";
}

TEST(MixerTest, AClosedMixerRendersSilenceAndMakesNoVoices) {
  engine::Mixer mixer;
  // Zero is the handle that stands for no voice.
  EXPECT_EQ(mixer.CreateVoice(), 0u);
  // The buffer starts full of ones, so the zeros below prove that Render wrote silence and did not
  // just return.
  std::vector<float> out(64, 1.0f);
  mixer.Render(out.data(), 32);
  EXPECT_EQ(audio_test::Peak(out), 0.0f);
  EXPECT_FALSE(mixer.Open(0));
  EXPECT_FALSE(mixer.IsOpen());
}

TEST(MixerTest, TheAudioThreadMixesWhileTheMainThreadChangesVoices) {
  engine::Mixer mixer;
  ASSERT_TRUE(mixer.Open(kRate));
  std::atomic<bool> done{false};
  std::atomic<bool> finite{true};
  std::thread device([&] {
    std::vector<float> out(2 * 256);
    while (!done) {
      mixer.Render(out.data(), 256);
      for (float s : out) finite = finite && std::isfinite(s);
    }
  });
  // At 0.05 s the clip is short enough for voices without looping to reach their end while others
  // are being started and destroyed.
  auto clip = audio_test::Sine("tone", 440, 0.05);
  std::vector<engine::Mixer::Voice> voices;
  for (int i = 0; i < 400; ++i) {
    const engine::Mixer::Voice v = mixer.CreateVoice();
    mixer.SetClip(v, clip);
    mixer.SetPitch(v, 0.5f + 0.01f * float(i % 250));
    mixer.SetLooping(v, i % 2 == 0);
    mixer.Play(v);
    voices.push_back(v);
    // After each round at most eight voices remain. The oldest goes first, possibly while the
    // other thread is mixing it.
    if (voices.size() > 8) {
      mixer.DestroyVoice(voices.front());
      voices.erase(voices.begin());
    }
    mixer.Update();
  }
  // The flag must be set before the join, or the render loop would never end. After the join no
  // other thread touches the mixer.
  done = true;
  device.join();
  EXPECT_TRUE(finite);
  EXPECT_TRUE(mixer.IsPlaying(voices.back()));
}

}  // namespace
