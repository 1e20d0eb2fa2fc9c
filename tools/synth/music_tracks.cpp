#include "tools/synth/music_tracks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/synth/instruments.h"
#include "tools/synth/scale.h"

namespace synth {
namespace {

using Instrument = Voice (*)(double hz, float velocity);

Voice SoftBell(double hz, float v) { return Bell(hz, v, 1.5); }

struct Style {
  const char* title;
  int tonic;  // semitones from A4 to the tonic (C = 3, D = 5, F = -4...)
  double bpm;
  int bars;  // 4/4 bars; the loop is exactly this long
  Instrument lead;
  Instrument counter;
  bool shaker;
  std::uint64_t seed;
};

// Chords in scale degrees of the pentatonic (0 = tonic): I, vi, ii(sus), V(sus) — all five-note
// scale tones, so nothing the melody or an effect plays can clash with them.
constexpr std::array<std::array<int, 3>, 4> kChords = {{{0, 2, 3}, {4, 0 + 5, 2 + 5}, {1, 3, 4}, {3, 4, 1 + 5}}};

// Rhythms of one bar on an eighth-note grid; 1 starts a note.
constexpr std::array<std::array<int, 8>, 6> kRhythms = {{{1, 0, 1, 0, 1, 0, 1, 0},
                                                         {1, 0, 0, 1, 0, 0, 1, 0},
                                                         {1, 0, 1, 1, 1, 0, 0, 0},
                                                         {1, 1, 1, 0, 1, 0, 0, 0},
                                                         {1, 0, 0, 0, 1, 0, 1, 1},
                                                         {1, 0, 0, 0, 0, 0, 0, 0}}};

// A melody of `bars` bars as (eighth index, degree): a gentle walk over the scale whose strong beats
// land on chord tones. Phrases repeat (A A' B A) so the tune is easy to remember.
std::vector<std::pair<int, int>> Melody(const Style& style) {
  std::vector<std::pair<int, int>> notes;
  auto phrase = [&](int firstBar, std::uint64_t seed, bool cadence) {
    Random r(seed);
    int degree = 5;
    for (int bar = firstBar; bar < std::min(firstBar + 4, style.bars); ++bar) {
      const bool last = bar == firstBar + 3;
      const auto& rhythm = kRhythms[last && cadence ? 5 : std::size_t(r.Unit() * 5)];
      const auto& chord = kChords[std::size_t(bar % 4)];
      for (int e = 0; e < 8; ++e) {
        if (!rhythm[std::size_t(e)]) continue;
        const int step = int(std::floor(r.Unit() * 5)) - 2;  // -2 .. 2
        degree = std::clamp(degree + step, 3, 11);
        if (e % 4 == 0) {  // strong beat: the nearest chord tone
          int best = degree, bestDistance = 99;
          for (int octave = 0; octave <= 10; octave += 5)
            for (int c : chord)
              if (int d = std::abs(c + octave - degree); d < bestDistance) best = c + octave, bestDistance = d;
          degree = std::clamp(best, 3, 11);
        }
        notes.push_back({bar * 8 + e, degree});
      }
    }
  };
  for (int start = 0, part = 0; start < style.bars; start += 4, ++part) {
    const int shape = part % 4;  // A A' B A
    const std::uint64_t seed = style.seed * 10 + (shape == 2 ? 2 : 1);
    phrase(start, seed, shape == 1 || shape == 3);
  }
  return notes;
}

Signal Render(const Style& style) {
  const double beat = 60.0 / style.bpm;
  const double bar = 4 * beat;
  const double length = bar * style.bars;
  Signal s = Signal::Stereo(length + 3);
  const int key = style.tonic - 12;  // the melody lies around the octave above this tonic

  for (int b = 0; b < style.bars; ++b) {
    const auto& chord = kChords[std::size_t(b % 4)];
    const double at = b * bar;
    // Pad: the chord an octave down, held for the bar, spread across the stereo field.
    float pan = -0.5f;
    for (int c : chord) {
      s.Mix(Pad(Pentatonic(key, c), bar * 0.95, 0.45f), at, 1, pan);
      pan += 0.5f;
    }
    // Bass: the chord's root on beats 1 and 3.
    for (int beatIndex : {0, 2}) s.Mix(Pluck(Pentatonic(key, chord[0] - 5), 0.7f), at + beatIndex * beat, 1, 0);
    // Counter line: a broken chord on the off-beats, quieter, to the right.
    for (int e = 1; e < 8; e += 2) {
      const int degree = chord[std::size_t((e / 2) % 3)] + 5;
      s.Mix(style.counter(Pentatonic(key, degree), 0.22f), at + e * beat / 2, 1, 0.45f);
    }
    // Shaker: very soft ticks of high noise on the eighths.
    if (style.shaker) {
      for (int e = 0; e < 8; ++e) {
        Voice tick = Whoosh(6000, 9000, 0.05, style.seed * 100 + std::uint64_t(b * 8 + e));
        s.Mix(tick, at + e * beat / 2, e % 2 ? 0.05f : 0.09f, -0.3f);
      }
    }
  }
  for (auto [eighth, degree] : Melody(style)) {
    const float accent = eighth % 8 == 0 ? 0.75f : 0.6f;
    s.Mix(style.lead(Pentatonic(key, degree), accent), eighth * beat / 2, 1, -0.15f);
  }
  s.FoldLoop(length);
  return s;
}

}  // namespace

std::vector<Recipe> MusicTracks() {
  static const Style kStyles[] = {
      {"MenuBG", 3, 104, 16, &Marimba, &SoftBell, true, 101},   // C major, 36.9 s
      {"MatchemBG", -4, 112, 16, &Pluck, &Marimba, true, 202},  // F major, 34.3 s
      {"MixupBG", -2, 96, 12, &SoftBell, &Pluck, false, 303},   // G major, 30.0 s
      {"JigsawBG", 5, 118, 16, &Marimba, &Pluck, true, 404},    // D major, 32.5 s
      {"DrawBG", 1, 90, 12, &SoftBell, &Marimba, false, 505},   // B flat major, 32.0 s
  };
  std::vector<Recipe> out;
  for (const Style& style : kStyles) out.push_back({style.title, Kind::Music, [&style] { return Render(style); }});
  return out;
}

}  // namespace synth
