// The baked sounds: a clip for every title, none of them clipping, music loops of the right length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/platform/resources.h"
#include "game/audio/sounds_titles.h"

namespace {

using audio::SoundsTitles;

bool IsMusic(std::string_view title) {
  return std::find(SoundsTitles::Music.begin(), SoundsTitles::Music.end(), title) != SoundsTitles::Music.end();
}

int Peak(const engine::AudioClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.Samples()) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

TEST(BakedSoundsTest, EveryTitleHasAClipBelowFullScale) {
  for (std::string_view title : SoundsTitles::All) {
    auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/" + std::string(title));
    ASSERT_NE(clip, nullptr) << title;
    EXPECT_EQ(clip->Name(), title);
    EXPECT_LT(Peak(*clip), int(0.95 * 32767)) << title << " reaches full scale";
    EXPECT_GT(Peak(*clip), int(0.1 * 32767)) << title << " is nearly silent";
    if (IsMusic(title)) {
      EXPECT_GE(clip->Length(), 20.0) << title;
      EXPECT_LE(clip->Length(), 40.0) << title;
    } else {
      EXPECT_LE(clip->Length(), 8.0) << title;
    }
  }
}

// How loud a sound feels: the RMS of its loudest 100 ms, in full-scale units.
double ShortTermRms(const engine::AudioClip& clip) {
  const auto& s = clip.Samples();
  const std::size_t window = std::size_t(clip.SampleRate() / 10 * clip.Channels());
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += double(s[i]) * s[i];
    if (i >= window) sum -= double(s[i - window]) * s[i - window];
    best = std::max(best, sum);
  }
  return std::sqrt(best / double(window)) / 32768.0;
}

// No effect may startle next to the others, and music must lie well under them.
TEST(BakedSoundsTest, EffectsAreEquallyLoudAndMusicSitsUnderThem) {
  double quietest = 1, loudest = 0, loudestMusic = 0;
  for (std::string_view title : SoundsTitles::All) {
    auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/" + std::string(title));
    ASSERT_NE(clip, nullptr) << title;
    const double rms = ShortTermRms(*clip);
    if (IsMusic(title)) {
      loudestMusic = std::max(loudestMusic, rms);
    } else if (title != SoundsTitles::Draw3 && title != SoundsTitles::Erase && title != SoundsTitles::LoadBG) {
      quietest = std::min(quietest, rms);
      loudest = std::max(loudest, rms);
    }
  }
  EXPECT_LT(20 * std::log10(loudest / quietest), 3.0) << "effects differ by more than 3 dB";
  EXPECT_GT(20 * std::log10(quietest / loudestMusic), 6.0) << "music is not 6 dB under the effects";
}

// A loop that jumps at its seam clicks on every pass.
TEST(BakedSoundsTest, LoopsJoinWithoutAJump) {
  std::vector<std::string_view> loops(SoundsTitles::Music.begin(), SoundsTitles::Music.end());
  loops.insert(loops.end(), {SoundsTitles::Draw3, SoundsTitles::Erase, SoundsTitles::LoadBG});
  for (std::string_view title : loops) {
    auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/" + std::string(title));
    ASSERT_NE(clip, nullptr) << title;
    const auto& s = clip->Samples();
    const int channels = clip->Channels();
    // The step across the seam against the typical largest step inside the clip.
    std::vector<int> steps;
    for (std::size_t i = std::size_t(channels); i < s.size(); i += std::size_t(channels))
      steps.push_back(std::abs(s[i] - s[i - std::size_t(channels)]));
    auto at = steps.begin() + std::ptrdiff_t(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), at, steps.end());
    const int typical = *at;
    for (int c = 0; c < channels; ++c) {
      const int seam = std::abs(s[std::size_t(c)] - s[s.size() - std::size_t(channels) + std::size_t(c)]);
      EXPECT_LE(seam, typical) << title << " channel " << c;
    }
  }
}

}  // namespace

namespace {

// The spoken names of the Mixup drawings in every language the game carries: one word each, as loud
// as the chimes, under full scale, fading in and out.
TEST(BakedSoundsTest, SpokenNamesAreAsLoudAsTheChimesAndFadeAtBothEnds) {
  double chimes = 0;
  for (std::string_view title : {SoundsTitles::MixupCorrect1, SoundsTitles::MixupCorrect2, SoundsTitles::MixupCorrect3}) {
    auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/" + std::string(title));
    ASSERT_NE(clip, nullptr) << title;
    chimes = std::max(chimes, ShortTermRms(*clip));
  }
  const auto levels = nlohmann::json::parse(
      std::ifstream(std::filesystem::path(PLAYROOM_SOURCE_DIR) / "assets/levels/mixup.json"), nullptr, false);
  ASSERT_TRUE(levels.is_object());
  int clips = 0;
  for (const char* language : {"en", "de", "fr", "es", "pt", "ru", "ar", "he"})
    for (const auto& level : levels["levels"]) {
      const std::string path = std::string("Sounds/") + language + "/Voice_" + level.value("picture", "");
      auto clip = engine::Resources::Load<engine::AudioClip>(path);
      ASSERT_NE(clip, nullptr) << path;
      ++clips;
      EXPECT_LT(std::fabs(20 * std::log10(ShortTermRms(*clip) / chimes)), 3.0) << path << " differs from the chimes";
      EXPECT_LT(Peak(*clip), int(0.95 * 32767)) << path << " reaches full scale";
      EXPECT_GT(clip->Length(), 0.3) << path;
      EXPECT_LT(clip->Length(), 3.0) << path << " is more than a word";
      const auto& s = clip->Samples();
      EXPECT_LT(std::abs(int(s.front())) + std::abs(int(s.back())), 200) << path << " starts or ends with a click";
    }
  EXPECT_GT(clips, 0);
}

}  // namespace
