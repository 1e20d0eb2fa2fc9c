// The effects as the child hears them: each one played by the sound manager at the volume the game
// plays it, rendered by the mixer, and measured on that mix. No effect may stand out from the others
// by more than 3 dB, neither in its peak nor in its loudness (the RMS of its loudest 100 ms).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/platform/resources.h"
#include "game/audio/sounds_titles.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace {

using audio::SoundsTitles;

// Not levelled with the one-shot effects (the game plays every other effect at volume 1): the music, the
// loops that run on under everything else while the child paints or waits (quieter on purpose), and
// MixupCompleted1, a layer the Mixup celebration plays at 0.2 under the spoken name.
bool NotAnEffectOnItsOwn(std::string_view title) {
  return std::find(SoundsTitles::Music.begin(), SoundsTitles::Music.end(), title) != SoundsTitles::Music.end() ||
         title == SoundsTitles::Draw3 || title == SoundsTitles::Erase || title == SoundsTitles::LoadBG ||
         title == SoundsTitles::MixupCompleted1;
}

struct Level {
  double peakDb = -200, loudnessDb = -200;
};

double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// Peak and loudest-100-ms RMS of interleaved stereo, over the louder channel.
Level Measure(const std::vector<float>& mix, int rate) {
  Level level;
  const std::size_t window = std::size_t(rate / 10);
  for (int c = 0; c < 2; ++c) {
    double sum = 0, best = 0, peak = 0;
    const std::size_t frames = mix.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
      const double s = mix[2 * i + std::size_t(c)];
      peak = std::max(peak, std::fabs(s));
      sum += s * s;
      if (i >= window) sum -= double(mix[2 * (i - window) + std::size_t(c)]) * mix[2 * (i - window) + std::size_t(c)];
      best = std::max(best, sum);
    }
    level.peakDb = std::max(level.peakDb, Db(peak));
    level.loudnessDb = std::max(level.loudnessDb, Db(std::sqrt(best / double(window))));
  }
  return level;
}

class EffectMixLevelsTest : public audio_tests::SoundsTest {};

TEST_F(EffectMixLevelsTest, EveryEffectOnTheMixIsWithin3DbOfTheOthers) {
  auto& audio = engine::AudioSystem::Get();
  const int rate = audio.GetMixer().SampleRate();
  ASSERT_GT(rate, 0);
  std::map<std::string, Level> levels;
  for (std::string_view title : SoundsTitles::All) {
    if (NotAnEffectOnItsOwn(title)) continue;
    auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/" + std::string(title));
    ASSERT_NE(clip, nullptr) << title;
    Step();
    audio.StartCapture();
    manager->PlaySound(title, false, 1, false);
    RunFor(clip->Length() + 0.1);
    levels[std::string(title)] = Measure(audio.TakeCapture(), rate);
    manager->Stop();
  }
  ASSERT_GT(levels.size(), 30u);

  // The spread of one measure over the effects: (loudest - quietest, loudest, quietest).
  auto spread = [&](double Level::*measure) {
    double lo = 1e9, hi = -1e9;
    std::string quietest, loudest;
    for (const auto& [title, level] : levels) {
      if (level.*measure < lo) lo = level.*measure, quietest = title;
      if (level.*measure > hi) hi = level.*measure, loudest = title;
    }
    return std::tuple{hi - lo, loudest, quietest};
  };
  std::string table;
  for (const auto& [title, level] : levels)
    table += fmt::format("{:<20} peak {:6.2f} dBFS, loudness {:6.2f} dBFS\n", title, level.peakDb, level.loudnessDb);
  const auto [peakSpread, peakLoudest, peakQuietest] = spread(&Level::peakDb);
  const auto [rmsSpread, rmsLoudest, rmsQuietest] = spread(&Level::loudnessDb);
  EXPECT_LE(peakSpread, 3.0) << peakLoudest << " peaks " << peakSpread << " dB above " << peakQuietest << "\n" << table;
  EXPECT_LE(rmsSpread, 3.0) << rmsLoudest << " is " << rmsSpread << " dB louder than " << rmsQuietest << "\n" << table;
  for (const auto& [title, level] : levels) EXPECT_LT(level.peakDb, -1.0) << title << " comes close to full scale";
}

}  // namespace
