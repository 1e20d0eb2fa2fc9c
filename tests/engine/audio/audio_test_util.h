// Helpers of the audio tests: synthetic clips and measurements of a rendered stereo mix.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace audio_test {

constexpr int kRate = 48000;

/// A mono sine clip of `seconds` at `hz` with peak `amplitude` (0..1).
inline std::shared_ptr<engine::AudioClip> Sine(std::string name, double hz, double seconds, double amplitude = 0.5) {
  std::vector<std::int16_t> s(std::size_t(seconds * kRate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = std::int16_t(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * double(i) / kRate)));
  return std::make_shared<engine::AudioClip>(std::move(name), kRate, 1, std::move(s));
}

/// The left channel of interleaved stereo frames [from, to).
inline std::vector<float> Left(const std::vector<float>& stereo, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  std::vector<float> out;
  for (std::size_t i = from; i < std::min(to, stereo.size() / 2); ++i) out.push_back(stereo[2 * i]);
  return out;
}

inline float Peak(const std::vector<float>& samples) {
  float p = 0;
  for (float s : samples) p = std::max(p, std::fabs(s));
  return p;
}

/// Frequency from upward zero crossings, in Hz.
inline double Frequency(const std::vector<float>& samples) {
  int first = -1, last = -1, crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (first < 0) first = int(i);
      last = int(i);
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return double(crossings - 1) * kRate / double(last - first);
}

}  // namespace audio_test
