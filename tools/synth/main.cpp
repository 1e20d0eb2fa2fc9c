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
      return 0.18f;  // about -15 dBFS
    case Kind::Loop:
      return 0.09f;  // loops run on under other sounds
    case Kind::Music:
      return 0.06f;  // and music lies under everything
  }
  return 0.1f;
}
constexpr float kPeakLimit = 0.8f;  // -2 dBFS, leaving room for Vorbis overshoot

// Effects are heard both by their loudness and by their peaks: a click whose short-term RMS equals a
// chime's still jumps out if its attack peaks much higher. So an effect's peak-to-loudness ratio is
// first held to kMaxCrest by rounding off its highest peaks (noise grains, a click's first
// milliseconds), and its gain then splits the difference between levelling the loudness and
// levelling the peak at kTargetCrest above it. Every effect lands within a few dB of the others on
// both measures, as the game's mix test checks.
constexpr double kMaxCrestDb = 7.5;
constexpr double kTargetCrestDb = 6.0;

double FromDb(double db) { return std::pow(10.0, db / 20); }

// The gain that brings a signal with short-term RMS `rms` and peak `peak` to its target.
float LevelGain(Kind kind, float rms, float peak) {
  if (!(rms > 0) || !(peak > 0)) return 1;
  const double target = TargetRms(kind);
  double gain = target / rms;
  if (kind == Kind::Effect) gain = std::sqrt(gain * target * FromDb(kTargetCrestDb) / peak);
  return float(std::min(gain, double(kPeakLimit / peak)));
}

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
    s.SoftLimit(float(s.ShortTermRms() * FromDb(kMaxCrestDb)));
  }
  s.Scale(LevelGain(recipe.kind, s.ShortTermRms(), s.Peak()));
  Result r;
  // Effects are short: a high quality costs little and keeps the rounded-off peaks of noisy sounds from
  // growing back in the encoder.
  const double quality = recipe.kind == Kind::Music ? 0.3 : 0.8;
  const std::filesystem::path file = dir / (recipe.title + ".ogg");
  if (!synth::WriteOgg(s, file, quality, r.error)) {
    r.error = recipe.title + ": " + r.error;
    return r;
  }
  // Vorbis shaves a little off noisy sounds: measure what was written and correct once.
  synth::Signal written;
  if (!synth::ReadClip(file, written, r.error)) {
    r.error = recipe.title + ": " + r.error;
    return r;
  }
  const float correction = LevelGain(recipe.kind, written.ShortTermRms(), written.Peak());
  if (std::fabs(std::log10(correction)) * 20 > 0.1) {
    s.Scale(correction);
    if (!synth::WriteOgg(s, file, quality, r.error)) {
      r.error = recipe.title + ": " + r.error;
      return r;
    }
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
