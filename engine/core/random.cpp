/*
 * Feeds every draw from one process-wide Mersenne Twister, so the same seed and the same order of
 * calls repeat the same numbers.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {
struct RandomState {
  std::mt19937 generator{20261223u};
  std::uint64_t draws = 0;
};
RandomState& RandomData() {
  static RandomState state;
  return state;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
  RandomData().generator.seed(seed);
  RandomData().draws = 0;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  RandomState& s = RandomData();
  ++s.draws;
  // Widened before subtracting, because the span of the full int range does not fit in an int.
  std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
  // Rejection sampling keeps the draw uniform and independent of the library's distributions.
  std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
  std::uint64_t v;
  // For a span of 10, limit is 4294967290: the top six generator values are redrawn, or remainders
  // 0 to 5 would come up slightly more often. Redraws do not add to the draw count.
  do v = s.generator(); while (v >= limit);
  return int(std::int64_t(minInclusive) + std::int64_t(v % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  RandomState& s = RandomData();
  ++s.draws;
  return float(double(s.generator()) / double(0xFFFFFFFFu));
}

std::uint64_t Random::DrawCount() { return RandomData().draws; }

}  // namespace engine
