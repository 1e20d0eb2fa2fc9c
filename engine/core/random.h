// The engine's random numbers: one seedable generator for the whole game, so tests are repeatable.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  /// An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// A float in [0, 1].
  static float Value();
  /// How many numbers have been drawn since the last InitState.
  static std::uint64_t DrawCount();
};

}  // namespace engine
