// The major pentatonic scale: any two of its notes sound well together, so overlapping sounds stay consonant.
#pragma once

#include "tools/synth/instruments.h"

namespace synth {

/// Degree `degree` (0 = tonic; 5 per octave, negative goes down) of the major pentatonic scale whose
/// tonic lies `tonic` semitones from A4, in Hz.
inline double Pentatonic(int tonic, int degree) {
  static constexpr int kSteps[5] = {0, 2, 4, 7, 9};
  const int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
  return Hz(tonic + 12 * octave + kSteps[degree - 5 * octave]);
}

}  // namespace synth
