/*
 * Voices are summed into one buffer by Mix, then shaped as a whole: a limiter, a fade, a gain or a
 * loop fold, with Peak and ShortTermRms supplying the levels that gains are chosen from. Times
 * become whole frames, rounded down, before they are multiplied by the channel count, so left and
 * right stay paired. FoldLoop belongs after the last Mix, since a later voice could grow the
 * buffer again.
 */
#include "tools/synth/signal.h"

#include <algorithm>
#include <cmath>

namespace synth {

Signal Signal::Mono(double seconds) { return {1, std::vector<float>(std::size_t(seconds * kRate))}; }

Signal Signal::Stereo(double seconds) { return {2, std::vector<float>(2 * std::size_t(seconds * kRate))}; }

void Signal::Mix(const std::vector<float>& voice, double atSeconds, float gain, float pan) {
  const auto start = std::size_t(std::max(0.0, atSeconds) * kRate);
  const std::size_t need = (start + voice.size()) * std::size_t(channels);
  if (samples.size() < need) samples.resize(need);
  if (channels == 1) {
    for (std::size_t i = 0; i < voice.size(); ++i) samples[start + i] += gain * voice[i];
    return;
  }
  // Constant-power pan.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25 * 3.14159265358979;
  // The factor sqrt(2) keeps a centred voice at exactly `gain`: pan 0 gives 45 degrees, and 0.707
  // * 1.414 = 1 on both sides.
  const auto left = float(gain * std::cos(angle) * std::sqrt(2.0));
  const auto right = float(gain * std::sin(angle) * std::sqrt(2.0));
  for (std::size_t i = 0; i < voice.size(); ++i) {
    samples[2 * (start + i)] += left * voice[i];
    samples[2 * (start + i) + 1] += right * voice[i];
  }
}

float Signal::Peak() const {
  float p = 0;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

float Signal::ShortTermRms() const {
  const std::size_t window = std::size_t(kRate / 10) * std::size_t(channels);
  double best = 0, sum = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sum += double(samples[i]) * samples[i];
    if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
    best = std::max(best, sum);
  }
  // A sound shorter than the window is averaged over its own length, so silence does not dilute
  // it; the inner max keeps an empty signal from dividing by zero.
  return float(std::sqrt(best / double(std::min(window, std::max<std::size_t>(samples.size(), 1)))));
}

void Signal::Scale(float gain) {
  for (float& s : samples) s *= gain;
}

void Signal::SoftLimit(float ceiling) {
  if (!(ceiling > 0)) return;
  // Linear up to the knee, then a tanh curve that approaches the ceiling without reaching it.
  const double knee = 0.7 * ceiling, room = ceiling - knee;
  for (float& s : samples) {
    const double a = std::fabs(s);
    if (a <= knee) continue;
    // With ceiling 0.5 the knee is 0.35 and the room 0.15, so a 0.8 peak becomes 0.35 + 0.15 *
    // tanh(3), about 0.499.
    const double limited = knee + room * std::tanh((a - knee) / room);
    s = float(std::copysign(limited, double(s)));
  }
}

void Signal::FoldLoop(double seconds) {
  const std::size_t length = std::size_t(seconds * kRate) * std::size_t(channels);
  if (samples.size() < length) samples.resize(length);
  for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

void Signal::FadeEdges(double inSeconds, double outSeconds) {
  const std::size_t frames = Frames();
  const auto in = std::size_t(inSeconds * kRate), out = std::size_t(outSeconds * kRate);
  for (std::size_t f = 0; f < frames; ++f) {
    float g = 1;
    if (f < in) g = float(f) / float(in);
    // Written as a sum because `frames - out` would wrap around for a signal shorter than its
    // fade.
    if (f + out > frames) g = std::min(g, float(frames - f) / float(out));
    for (int c = 0; c < channels; ++c) samples[f * std::size_t(channels) + std::size_t(c)] *= g;
  }
}

}  // namespace synth
