/*
 * Short sound files written on the spot by libsndfile are read back through AudioClip, both by
 * resource path and straight from a file path. The fixture owns a temporary directory, Write fills
 * its Sounds folder, and a test has to point the resource root at that directory before it loads
 * by resource path. Good files are checked for their shape, bad ones for a null clip, with the
 * captured log showing whether an error was reported.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace {

namespace fs = std::filesystem;

class AudioClipTest : public ::testing::Test {
 protected:
  AudioClipTest() : dir(fs::temp_directory_path() / ("playroom_clip_" + std::to_string(::getpid()))) {
    fs::create_directories(dir / "Sounds");
  }
  ~AudioClipTest() override {
    // The root is process-wide, so it goes back to the real resources before the directory it may
    // point at is deleted.
    engine::Resources::SetRoot(PLAYROOM_RES_DIR);
    fs::remove_all(dir);
  }

  // One second of a 440 Hz tone at half scale, written by libsndfile.
  fs::path Write(const std::string& name, int format, int channels = 1) {
    fs::path file = dir / "Sounds" / name;
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    EXPECT_NE(sf, nullptr) << sf_strerror(nullptr);
    std::vector<float> s(48000 * std::size_t(channels));
    // The integer division i / channels gives the samples of one frame the same phase: in stereo,
    // samples 6 and 7 both belong to frame 3.
    for (std::size_t i = 0; i < s.size(); ++i)
      s[i] = 0.5f * float(std::sin(2 * M_PI * 440 * double(i / channels) / 48000));
    sf_writef_float(sf, s.data(), 48000);
    sf_close(sf);
    return file;
  }

  engine::Log::Capture log;
  fs::path dir;
};

TEST_F(AudioClipTest, DecodesWavAndOggByResourcePath) {
  Write("Tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  Write("mixup 1.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2);
  engine::Resources::SetRoot(dir);

  auto wav = engine::Resources::Load<engine::AudioClip>("Sounds/Tone");
  ASSERT_NE(wav, nullptr);
  EXPECT_EQ(wav->Name(), "Tone");
  EXPECT_EQ(wav->Channels(), 1);
  EXPECT_EQ(wav->Frames(), 48000u);
  EXPECT_DOUBLE_EQ(wav->Length(), 1.0);
  // In integers 48000 / 440 / 4 is 27, against a true quarter period of 27.27 samples, so the sine
  // is still within the tolerance of its peak.
  EXPECT_NEAR(wav->Samples()[std::size_t(48000 / 440 / 4)], 0.5 * 32767, 200);  // a quarter period in: the crest

  auto ogg = engine::Resources::Load<engine::AudioClip>("Sounds/mixup 1");
  ASSERT_NE(ogg, nullptr);
  EXPECT_EQ(ogg->Name(), "mixup 1");
  EXPECT_EQ(ogg->Channels(), 2);
  EXPECT_EQ(ogg->Frames(), 48000u);
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(AudioClipTest, MissingOrCutOffFilesGiveNullAndALogLine) {
  engine::Resources::SetRoot(dir);
  EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("Sounds/Nothing"), nullptr);
  EXPECT_EQ(log.Count("Sounds/Nothing", engine::LogLevel::Error), 1);

  for (const char* name : {"Cut.wav", "Cut.ogg"}) {
    log.Clear();
    fs::path file = Write(name, fs::path(name).extension() == ".wav" ? SF_FORMAT_WAV | SF_FORMAT_PCM_16
                                                                     : SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    // The WAV keeps its header, which still declares the full second, while about a quarter of its
    // samples is gone.
    fs::resize_file(file, fs::file_size(file) * 3 / 4);
    EXPECT_EQ(engine::AudioClip::FromFile(file), nullptr) << name;
    EXPECT_GE(log.Count(name, engine::LogLevel::Error), 1) << name;
  }

  fs::path junk = dir / "Sounds" / "Junk.wav";
  std::ofstream(junk) << "not a sound";
  EXPECT_EQ(engine::AudioClip::FromFile(junk), nullptr);
}

}  // namespace
