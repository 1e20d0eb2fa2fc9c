// VoiceShaping: makes a spoken word sit among the game's effects: resampled to the synthesizer's rate,
// the silence around it trimmed, a soft fade at both ends, and levelled to the chimes' loudness with
// its peaks held under full scale.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/signal.h"

namespace voices {

struct VoiceLevel {
  float targetRms = 0.16f;  // short-term RMS of the effects (about -16 dBFS)
  float peakLimit = 0.8f;   // -2 dBFS, room for Vorbis overshoot
};

class VoiceShaping {
 public:
  /// The word as a mono signal at synth::kRate; empty when `samples` hold nothing audible.
  static synth::Signal Shape(const std::vector<std::int16_t>& samples, int sampleRate, const VoiceLevel& level = {});
};

}  // namespace voices
