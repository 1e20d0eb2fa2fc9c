// Streamed clips (music loops read from their file while they play): they sound exactly like the same
// samples held whole — from the start, across the loop's seam, after a jump — and report their position
// and end like any clip.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFileRate = 8000;  // low, so the long file stays small; both clips are resampled alike

class AudioStreamTest : public testing_support::EngineFixture {
 protected:
  AudioStreamTest() : dir(fs::temp_directory_path() / ("playroom_stream_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~AudioStreamTest() override { fs::remove_all(dir); }

  // A file just over the streaming length: a different tone per channel and a ramp, so any misplaced
  // frame or swapped channel shows.
  fs::path Write(int channels) {
    fs::path file = dir / ("long" + std::to_string(channels) + ".wav");
    SF_INFO info{};
    info.samplerate = kFileRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    EXPECT_NE(sf, nullptr);
    const auto frames = std::size_t((engine::AudioClip::kStreamFromSeconds + 1) * kFileRate);
    std::vector<float> s(frames * std::size_t(channels));
    for (std::size_t i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c)
        s[i * std::size_t(channels) + std::size_t(c)] =
            0.4f * float(std::sin(2 * M_PI * (300 + 200 * c) * double(i) / kFileRate)) + 0.2f * float(i) / float(frames);
    sf_writef_float(sf, s.data(), sf_count_t(frames));
    sf_close(sf);
    return file;
  }

  // What `clip` sounds like for `seconds`, looping, started at `from` seconds.
  std::vector<float> Render(const std::shared_ptr<engine::AudioClip>& clip, double from, double seconds) {
    auto& source = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    if (from > 0) source.SetTime(from);
    audio.StartCapture();
    RunFor(seconds);
    std::vector<float> out = audio.TakeCapture();
    source.Owner().Destroy();
    Step();
    return out;
  }

  engine::AudioSystem& audio = engine::AudioSystem::Get();
  fs::path dir;
};

TEST_F(AudioStreamTest, AStreamedLoopSoundsLikeTheSameSamplesHeldWhole) {
  for (int channels : {1, 2}) {
    auto streamed = engine::AudioClip::FromFile(Write(channels));
    ASSERT_TRUE(streamed);
    ASSERT_TRUE(streamed->IsStreamed());
    EXPECT_EQ(streamed->Frames(), std::size_t((engine::AudioClip::kStreamFromSeconds + 1) * kFileRate));
    auto whole = std::make_shared<engine::AudioClip>("whole", kFileRate, channels, streamed->Samples());
    ASSERT_FALSE(whole->IsStreamed());
    // From the start (several refills), and from just before the end across the loop's seam (a time
    // that is a whole frame in float too, so both kinds of clip jump to the same frame).
    for (double from : {0.0, streamed->Length() - 0.25}) {
      const std::vector<float> a = Render(streamed, from, 1.5), b = Render(whole, from, 1.5);
      ASSERT_EQ(a.size(), b.size());
      double worst = 0;
      for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, double(std::fabs(a[i] - b[i])));
      EXPECT_LT(worst, 1e-4) << channels << " channels from " << from << " s";
    }
  }
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(AudioStreamTest, AStreamEndsWhenNotLoopingAndReportsWhereItIs) {
  auto clip = engine::AudioClip::FromFile(Write(2));
  ASSERT_TRUE(clip && clip->IsStreamed());
  auto& source = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(clip);
  source.Play();
  RunFor(2);
  EXPECT_NEAR(source.Time(), 2.0, 0.05);
  EXPECT_TRUE(source.IsPlaying());
  source.SetTime(clip->Length() - 0.5);
  RunFor(0.25);
  EXPECT_NEAR(source.Time(), clip->Length() - 0.25, 0.05);
  RunFor(0.5);
  EXPECT_FALSE(source.IsPlaying()) << "without its loop flag a stream stops at the file's end";
  source.Play();
  RunFor(0.5);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.5, 0.05) << "played again, it starts from the beginning";
  source.Stop();
  Step();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioStreamTest, AStreamThatRanDryGoesOnWhereItStopped) {
  auto clip = engine::AudioClip::FromFile(Write(1));
  ASSERT_TRUE(clip && clip->IsStreamed());
  engine::Mixer mixer;
  ASSERT_TRUE(mixer.Open(48000));
  const engine::Mixer::Voice voice = mixer.CreateVoice();
  mixer.SetClip(voice, clip);
  mixer.Play(voice);
  std::vector<float> out(2 * 48000);
  // Two seconds without a refill (a stalled main thread): it plays what was read ahead, then waits.
  mixer.Render(out.data(), 48000);
  mixer.Render(out.data(), 48000);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_NEAR(mixer.Position(voice), engine::Mixer::kStreamQueueSeconds, 0.01);
  EXPECT_EQ(out[2 * 47999], 0.0f);
  mixer.Update();
  mixer.Render(out.data(), 24000);
  EXPECT_NEAR(mixer.Position(voice), engine::Mixer::kStreamQueueSeconds + 0.5, 0.01) << "on from there, not skipped";
  float peak = 0;
  for (int i = 0; i < 2 * 24000; ++i) peak = std::max(peak, std::fabs(out[std::size_t(i)]));
  EXPECT_GT(peak, 0.3f);
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
