// Signal: a buffer of float samples at the synthesizer's rate, mono or interleaved stereo, with the
// few operations sound recipes need: mixing at an offset with pan, loudness, and loop folding.
#pragma once

#include <cstddef>
#include <vector>

namespace synth {

constexpr int kRate = 48000;

struct Signal {
  int channels = 1;
  std::vector<float> samples;

  static Signal Mono(double seconds);
  static Signal Stereo(double seconds);
  std::size_t Frames() const { return samples.size() / std::size_t(channels); }
  double Seconds() const { return double(Frames()) / kRate; }

  /// Adds mono `voice` starting at `atSeconds`, scaled by `gain`; `pan` -1 (left) .. 1 (right) for stereo.
  /// Samples past the end grow the signal.
  void Mix(const std::vector<float>& voice, double atSeconds, float gain = 1, float pan = 0);
  /// Largest absolute sample.
  float Peak() const;
  /// Root mean square of the loudest 100 ms window: how loud a short sound feels.
  float ShortTermRms() const;
  void Scale(float gain);
  /// Rounds off the peaks that rise above `ceiling` (full-scale units) on a soft knee, so that no
  /// sample passes it while everything well under it is left exactly as it was.
  void SoftLimit(float ceiling);
  /// Makes the signal `seconds` long and loop seamlessly: everything that rang past the end is added
  /// onto the start, as it would sound on the next pass.
  void FoldLoop(double seconds);
  /// Fades the first and last `seconds` in and out (no click at either end of a one-shot).
  void FadeEdges(double inSeconds, double outSeconds);
};

}  // namespace synth
