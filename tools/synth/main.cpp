// playroom_synth OUTDIR: synthesizes every sound effect and music loop of the game into OUTDIR as
// "<title>.ogg", levelled so effects sound equally loud and music sits under them, and writes
// OUTDIR/index.txt (title, seconds, peak) last, as the mark of a finished bake.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/synth/clip_writer.h"
#include "tools/synth/music_tracks.h"
#include "tools/synth/sound_effects.h"

namespace {

using synth::Kind;

// Loudness targets, short-term RMS in full-scale units, and the peak no sound may pass.
float TargetRms(Kind kind) {
  switch (kind) {
    case Kind::Effect:
      return 0.16f;  // about -16 dBFS
    case Kind::Loop:
      return 0.09f;  // loops run on under other sounds
    case Kind::Music:
      return 0.06f;  // and music lies under everything
  }
  return 0.1f;
}
constexpr float kPeakLimit = 0.8f;  // -2 dBFS, leaving room for Vorbis overshoot

struct Result {
  std::string line;
  std::string error;
};

Result Bake(const synth::Recipe& recipe, const std::filesystem::path& dir) {
  synth::Signal s = recipe.render();
  if (recipe.kind == Kind::Effect) {
    // Trim the silent tail, keeping a short fade so nothing ends in a click.
    std::size_t last = s.samples.size();
    while (last > 0 && std::fabs(s.samples[last - 1]) < 1e-4f) --last;
    s.samples.resize(std::max<std::size_t>(last, std::size_t(s.channels)));
    s.FadeEdges(0.0, 0.02);
  }
  const float rms = s.ShortTermRms();
  float gain = rms > 0 ? TargetRms(recipe.kind) / rms : 1;
  if (s.Peak() * gain > kPeakLimit) gain = kPeakLimit / s.Peak();
  s.Scale(gain);
  Result r;
  const double quality = recipe.kind == Kind::Music ? 0.3 : 0.4;
  if (!synth::WriteOgg(s, dir / (recipe.title + ".ogg"), quality, r.error)) {
    r.error = recipe.title + ": " + r.error;
    return r;
  }
  char line[256];
  std::snprintf(line, sizeof line, "%s\t%.3f\t%.3f\n", recipe.title.c_str(), s.Seconds(), double(s.Peak()));
  r.line = line;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: playroom_synth OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  std::vector<synth::Recipe> recipes = synth::MusicTracks();  // the longest first, for the thread pool
  for (auto& r : synth::SoundEffects()) recipes.push_back(std::move(r));

  std::vector<Result> results(recipes.size());
  std::atomic<std::size_t> next{0};
  const unsigned workers = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w)
    pool.emplace_back([&] {
      for (std::size_t i; (i = next++) < recipes.size();) results[i] = Bake(recipes[i], dir);
    });
  for (auto& t : pool) t.join();

  std::string index;
  int failures = 0;
  for (const Result& r : results) {
    if (!r.error.empty()) {
      std::fprintf(stderr, "playroom_synth: %s\n", r.error.c_str());
      ++failures;
    }
    index += r.line;
  }
  if (failures) return 1;
  std::ofstream(dir / "index.txt", std::ios::trunc) << index;
  return 0;
}
