// Instruments: each renders one mono note (or noise gesture) at the synthesizer's rate. All are
// soft-attacked and decay to silence, so notes never click; levels are around 0.5 peak for velocity 1.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace synth {

using Voice = std::vector<float>;

/// A deterministic noise source (xorshift), so every bake writes the same sounds.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  /// Uniform in [-1, 1).
  float Bipolar();
  /// Uniform in [0, 1).
  float Unit() { return (Bipolar() + 1) * 0.5f; }

 private:
  std::uint64_t state_;
};

/// A band-pass filter (RBJ biquad, constant peak gain) whose centre can move per sample.
class BandPass {
 public:
  void Set(double centreHz, double q);
  float Process(float x);

 private:
  double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// One sine partial of an additive voice: frequency ratio, relative amplitude, decay per second.
struct Partial {
  double ratio;
  double amp;
  double decay;
};

/// Sum of decaying sine partials over `seconds`, with an attack of `attack` seconds.
Voice Additive(double hz, double seconds, double attack, std::initializer_list<Partial> partials);

/// The frequency of `semitones` above A4 (440 Hz).
double Hz(double semitonesFromA4);

Voice Marimba(double hz, float velocity = 1);
Voice Bell(double hz, float velocity = 1, double seconds = 1.8);
Voice Pluck(double hz, float velocity = 1);
/// A sustained soft pad note: slow attack, held for `seconds`, gentle release.
Voice Pad(double hz, double seconds, float velocity = 1);
/// A round, mellow horn for fanfares.
Voice Horn(double hz, double seconds, float velocity = 1);
/// A short wooden knock (button clicks).
Voice Knock(double hz, float velocity = 1);
/// A soft low spring: a sine that sags and wobbles around `hz`.
Voice Boing(double hz, double seconds);
/// A rounded blip that glides from `fromHz` to `toHz` (bubbles, pops).
Voice Glide(double fromHz, double toHz, double seconds, float velocity = 1);
/// Band-passed noise whose centre sweeps from `fromHz` to `toHz` under a rise-and-fall envelope.
Voice Whoosh(double fromHz, double toHz, double seconds, std::uint64_t seed);

}  // namespace synth
