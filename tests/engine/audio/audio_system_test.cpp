/*
 * The audio system is driven frame by frame on a device without hardware, to see how much it
 * renders, what it reports when a sound starts, what a recording holds and whether voices survive
 * a change of device. The tests work on the AudioSystem behind Get(), and their files go to a
 * temporary directory that is removed after each test. Expected sizes follow from the frames
 * stepped, the device rate and two channels.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/backend/null/null_audio_device.h"
#include "engine/core/inline_executor.h"
#include "engine/core/time.h"
#include "tests/engine/audio/audio_test_util.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using audio_test::Sine;

class AudioSystemTest : public testing_support::EngineFixture {
 protected:
  AudioSystemTest()
      : audio(engine::AudioSystem::Get()),
        dir(fs::temp_directory_path() / ("playroom_mix_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
  }
  ~AudioSystemTest() override { fs::remove_all(dir); }

  engine::AudioSystem& audio;
  fs::path dir;
};

TEST_F(AudioSystemTest, TheHeadlessDeviceRendersExactlyTheFrameTime) {
  audio.StartCapture();
  Step(60);  // 60 frames of 1/60 s: fractions of a sample frame carry over
  // Each step accounts for 800 sample frames, so 60 steps make one second, with two floats to a
  // frame.
  EXPECT_EQ(audio.TakeCapture().size(), 2u * 48000u);
  EXPECT_EQ(audio.Device().Name(), "null");
}

TEST_F(AudioSystemTest, EveryStartIsAnEventAndALogLine) {
  ASSERT_TRUE(audio.LogStartsTo(dir / "sounds.log"));
  std::vector<engine::SoundStart> starts;
  audio.SoundStarted.AddListener([&](const engine::SoundStart& s) { starts.push_back(s); });
  auto& source = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(Sine("mixup 1", 440, 0.5));
  source.SetVolume(0.25f);
  source.SetPitch(1.5f);
  source.SetLoop(true);
  // Thirty frames put the game clock at half a second, which is the 0.500 that opens the log line
  // below.
  Step(30);
  source.Play();

  // No frame runs after Play, so the event has to be raised inside the call.
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_DOUBLE_EQ(starts[0].time, engine::Time::GameTime());
  EXPECT_EQ(starts[0].source, source.Label());
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. The number after the # is left open.
  EXPECT_EQ(starts[0].source.rfind("Speaker#", 0), 0u);
  EXPECT_EQ(starts[0].clip, "mixup 1");
  EXPECT_FLOAT_EQ(starts[0].volume, 0.25f);
  EXPECT_TRUE(starts[0].loop);
  EXPECT_FLOAT_EQ(starts[0].pitch, 1.5f);

  // Nothing has ended the log yet, so the line must already be in the file when Play returns.
  std::ifstream in(dir / "sounds.log");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "0.500 source=" + source.Label() + " clip=\"mixup 1\" volume=0.25 loop=on pitch=1.50");
}

TEST_F(AudioSystemTest, RecordsTheMixToAWavFile) {
  ASSERT_TRUE(audio.RecordTo(dir / "mix.wav"));
  auto& source = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(Sine("tone", 440, 1, 0.5));
  source.Play();
  Step(30);

  SF_INFO info{};
  // The recording has not been stopped either, so the header on disk must already count the 24000
  // frames of these 30 steps.
  SNDFILE* sf = sf_open((dir / "mix.wav").c_str(), SFM_READ, &info);
  ASSERT_NE(sf, nullptr);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.samplerate, 48000);
  EXPECT_EQ(info.frames, 24000);
  std::vector<float> mix(std::size_t(info.frames) * 2);
  sf_readf_float(sf, mix.data(), info.frames);
  sf_close(sf);
  EXPECT_NEAR(audio_test::Peak(mix), 0.5f, 0.01f);
}

TEST_F(AudioSystemTest, ADeviceChangeKeepsPlayingVoices) {
  auto& source = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(Sine("tone", 440, 2));
  source.Play();
  audio.UseDevice(std::make_unique<engine::NullAudioDevice>(44100));
  EXPECT_EQ(audio.GetMixer().SampleRate(), 44100);
  EXPECT_TRUE(source.IsPlaying());
  audio.StartCapture();
  Step(6);
  // At 44100 Hz a step is 735 frames, so six give 4410. The old rate would have given 4800.
  EXPECT_EQ(audio.TakeCapture().size(), 2u * 4410u);
}

TEST_F(AudioSystemTest, ADeviceOpenedOnAWorkerTakesOverInALaterFrameAndVoicesPlayOn) {
  // Deferred holds the posted jobs until RunPending, which lets the test choose when the worker
  // finishes.
  auto executor = std::make_unique<engine::InlineExecutor>(engine::InlineExecutor::Mode::Deferred);
  // Moving the unique_ptr hands over ownership but not the object's place in memory, so this
  // reference still reaches the executor afterwards.
  engine::InlineExecutor& jobs = *executor;
  engine.GetTasks().UseExecutor(std::move(executor));
  auto& source = scene.CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(Sine("tone", 440, 2));
  source.Play();
  audio.UseDeviceOpenedOnWorker([] { return std::make_unique<engine::NullAudioDevice>(44100); });
  Step(2);
  EXPECT_EQ(audio.Device().SampleRate(), 48000) << "the frames go on on the old device while the worker looks";
  jobs.RunPending();
  EXPECT_EQ(audio.Device().SampleRate(), 48000) << "handed over on the main thread only";
  Step();
  EXPECT_EQ(audio.Device().SampleRate(), 44100);
  EXPECT_TRUE(source.IsPlaying());
  // No device at all: the game plays on silently at the headless rate.
  audio.UseDeviceOpenedOnWorker([] { return std::unique_ptr<engine::AudioDevice>(); });
  jobs.RunPending();
  Step();
  // The rate was 44100 before, so the change shows that an empty result is acted on and does not
  // leave the previous device in place.
  EXPECT_EQ(audio.Device().SampleRate(), 48000);
  EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
