#include "tools/voices/voice_shaping.h"

#include <algorithm>
#include <cmath>

namespace voices {
namespace {

constexpr double kVoicePi = 3.14159265358979323846;

// Windowed-sinc resampling (Lanczos, 8 lobes): no audible images above the voice's 11 kHz band.
std::vector<float> ResampleVoice(const std::vector<float>& in, int from, int to) {
  if (from == to || in.empty()) return in;
  constexpr int kLobes = 8;
  const double ratio = double(from) / to;
  const double cutoff = std::min(1.0, 1 / ratio);
  std::vector<float> out(std::size_t(double(in.size()) / ratio));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double centre = double(i) * ratio;
    const auto first = std::ptrdiff_t(std::floor(centre)) - kLobes + 1;
    double sum = 0;
    for (std::ptrdiff_t k = first; k < first + 2 * kLobes; ++k) {
      if (k < 0 || k >= std::ptrdiff_t(in.size())) continue;
      const double x = (double(k) - centre) * cutoff;
      auto sinc = [](double v) { return v == 0 ? 1 : std::sin(kVoicePi * v) / (kVoicePi * v); };
      const double window = std::abs(x) >= kLobes ? 0 : sinc(x / kLobes);
      sum += double(in[std::size_t(k)]) * sinc(x) * window * cutoff;
    }
    out[i] = float(sum);
  }
  return out;
}

// Holds every sample under `limit` with a gain that dips smoothly around each loud peak (5 ms each
// side), so the limiting neither clicks nor distorts the word.
void LimitVoicePeaks(std::vector<float>& s, float limit) {
  const std::size_t n = s.size(), reach = std::size_t(synth::kRate / 200);
  std::vector<float> need(n, 1), low(n, 1);
  for (std::size_t i = 0; i < n; ++i)
    if (std::fabs(s[i]) > limit) {
      need[i] = limit / std::fabs(s[i]);
      // Spread the dip over the samples within reach (peaks are few, so this stays cheap).
      for (std::size_t k = i > reach ? i - reach : 0; k < std::min(n, i + reach + 1); ++k)
        low[k] = std::min(low[k], need[i]);
    }
  // Smooth the dip with a moving average; the minimum with what each sample needs keeps it under the limit.
  std::vector<double> prefix(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + low[i];
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t from = i > reach ? i - reach : 0, to = std::min(n, i + reach + 1);
    const auto smooth = float((prefix[to] - prefix[from]) / double(to - from));
    s[i] *= std::min(smooth, need[i]);
  }
}

}  // namespace

synth::Signal VoiceShaping::Shape(const std::vector<std::int16_t>& samples, int sampleRate, const VoiceLevel& level) {
  std::vector<float> raw(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) raw[i] = float(samples[i]) / 32768.0f;
  synth::Signal s{1, ResampleVoice(raw, sampleRate, synth::kRate)};
  const float peak = s.Peak();
  if (peak < 1e-3f) return {1, {}};

  // Trim to the word, keeping a breath before it (soft onsets like "f" and "h") and its fading end.
  const float quiet = peak * 0.02f;
  std::size_t first = 0, last = s.samples.size();
  while (first < last && std::fabs(s.samples[first]) < quiet) ++first;
  while (last > first && std::fabs(s.samples[last - 1]) < quiet) --last;
  first -= std::min(first, std::size_t(0.03 * synth::kRate));
  last = std::min(s.samples.size(), last + std::size_t(0.08 * synth::kRate));
  s.samples = std::vector<float>(s.samples.begin() + std::ptrdiff_t(first), s.samples.begin() + std::ptrdiff_t(last));

  // Level to the chimes; limiting the peaks lowers the loudness a little, so a second pass makes it up.
  for (int pass = 0; pass < 3; ++pass) {
    const float rms = s.ShortTermRms();
    if (rms <= 0) break;
    s.Scale(level.targetRms / rms);
    LimitVoicePeaks(s.samples, level.peakLimit);
  }
  s.FadeEdges(0.02, 0.06);
  return s;
}

}  // namespace voices
