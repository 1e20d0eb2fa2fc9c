#include "tools/synth/instruments.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "tools/synth/signal.h"

namespace synth {
namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

float Random::Bipolar() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return float(double(state_ >> 11) / double(1ull << 52)) - 1.0f;
}

void BandPass::Set(double centreHz, double q) {
  const double w = 2 * kPi * std::clamp(centreHz, 20.0, kRate * 0.45) / kRate;
  const double alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2 * std::cos(w) / a0;
  a2_ = (1 - alpha) / a0;
}

float BandPass::Process(float x) {
  const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return float(y);
}

double Hz(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Each partial turns as a unit phasor multiplied once per sample, and decays by a constant factor:
// no trigonometry in the loop, which keeps a full bake to a few seconds.
Voice Additive(double hz, double seconds, double attack, std::initializer_list<Partial> partials) {
  Voice out(std::size_t(seconds * kRate));
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    if (f >= kRate * 0.45) continue;  // above what the rate can carry
    const std::complex<double> step = std::polar(1.0, 2 * kPi * f / kRate);
    const double fall = std::exp(-p.decay / kRate);
    std::complex<double> z(0, 1);  // sine phase: starts at zero
    double env = p.amp;
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += float(env * z.real());
      z *= step;
      env *= fall;
      if ((i & 1023) == 1023) z /= std::abs(z);
      if (env < 1e-5) break;
    }
  }
  // The attack rises as a raised cosine; the last 30 ms fall to zero.
  const auto rise = std::size_t(std::max(attack, 0.001) * kRate);
  for (std::size_t i = 0; i < std::min(rise, out.size()); ++i)
    out[i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(rise)));
  const auto tail = std::min(out.size(), std::size_t(0.03 * kRate));
  for (std::size_t i = 0; i < tail; ++i) out[out.size() - 1 - i] *= float(i) / float(tail);
  return out;
}

Voice Marimba(double hz, float v) {
  // A bar's overtones sit near 4 and 10 times the fundamental and die away fast.
  return Additive(hz, 1.2, 0.002, {{1, 0.5 * v, 4.5}, {4, 0.12 * v, 18}, {10, 0.03 * v, 40}, {2, 0.04 * v, 9}});
}

Voice Bell(double hz, float v, double seconds) {
  return Additive(hz, seconds, 0.003,
                  {{1, 0.42 * v, 2.2}, {2, 0.16 * v, 3.5}, {3, 0.07 * v, 5}, {4.2, 0.05 * v, 7}, {5.4, 0.02 * v, 10}});
}

Voice Pluck(double hz, float v) {
  return Additive(
      hz, 1.4, 0.003,
      {{1, 0.42 * v, 3}, {2, 0.2 * v, 4.5}, {3, 0.1 * v, 6}, {4, 0.05 * v, 8}, {5, 0.025 * v, 10}, {6, 0.012 * v, 12}});
}

Voice Pad(double hz, double seconds, float v) {
  const double release = 0.6;
  Voice a =
      Additive(hz * 1.0017, seconds + release, 0.35, {{1, 0.22 * v, 0.25}, {2, 0.05 * v, 0.4}, {3, 0.02 * v, 0.6}});
  Voice b = Additive(hz / 1.0017, seconds + release, 0.45, {{1, 0.22 * v, 0.25}, {2, 0.05 * v, 0.4}});
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double t = double(i) / kRate;
    const double fade = t < seconds ? 1.0 : std::max(0.0, 1 - (t - seconds) / release);
    a[i] = float((a[i] + b[i]) * fade);
  }
  return a;
}

Voice Horn(double hz, double seconds, float v) {
  Voice out = Additive(hz, seconds + 0.25, 0.04,
                       {{1, 0.32 * v, 0.8}, {2, 0.16 * v, 1.2}, {3, 0.07 * v, 1.8}, {4, 0.03 * v, 2.5}});
  for (std::size_t i = std::size_t(seconds * kRate); i < out.size(); ++i)
    out[i] *= float(std::max(0.0, 1 - (double(i) / kRate - seconds) / 0.25));
  return out;
}

Voice Knock(double hz, float v) {
  // A rounded wooden tap: it rings for a few tens of milliseconds, so its attack does not poke out of the
  // mix the way a bare tick would.
  return Additive(hz, 0.2, 0.0015, {{1, 0.5 * v, 20}, {2.7, 0.1 * v, 42}, {5.1, 0.03 * v, 70}});
}

Voice Boing(double hz, double seconds) {
  Voice out(std::size_t(seconds * kRate));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate;
    // Starts a little high, sags below and wobbles back, like a soft spring.
    const double bend = 1 + 0.35 * std::exp(-t * 14) - 0.12 * (1 - std::exp(-t * 5)) +
                        0.05 * std::exp(-t * 3) * std::sin(2 * kPi * 7 * t);
    phase += 2 * kPi * hz * bend / kRate;
    // Faded out over its last quarter, so it ends in silence wherever it is cut.
    const double x = double(i) / double(out.size());
    const double release = x < 0.75 ? 1.0 : 0.5 + 0.5 * std::cos(kPi * (x - 0.75) / 0.25);
    const double env = std::min(1.0, t / 0.012) * std::exp(-t * 4.5) * release;
    // A touch of the octave gives it body without edge.
    out[i] = float(0.5 * env * (std::sin(phase) + 0.18 * std::sin(2 * phase)));
  }
  return out;
}

Voice Glide(double fromHz, double toHz, double seconds, float v) {
  Voice out(std::size_t(seconds * kRate));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double x = double(i) / double(out.size());
    const double hz = fromHz * std::pow(toHz / fromHz, std::sqrt(x));
    phase += 2 * kPi * hz / kRate;
    const double env = std::sin(kPi * std::min(1.0, x * 1.15)) * (1 - 0.3 * x);
    out[i] = float(0.5 * v * env * std::max(0.0, env) * std::sin(phase));
  }
  return out;
}

Voice Whoosh(double fromHz, double toHz, double seconds, std::uint64_t seed) {
  Voice out(std::size_t(seconds * kRate));
  Random noise(seed);
  BandPass filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double x = double(i) / double(out.size());
    if ((i & 31) == 0) filter.Set(fromHz * std::pow(toHz / fromHz, x), 1.6);
    const double env = std::pow(std::sin(kPi * x), 2) * (1 - 0.4 * x);
    out[i] = float(1.4 * env * filter.Process(noise.Bipolar()));
  }
  return out;
}

}  // namespace synth
