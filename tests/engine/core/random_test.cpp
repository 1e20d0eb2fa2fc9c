/*
 * Checks that a seed fixes the sequence of draws, that ranges keep to their bounds, and that an
 * empty range uses up no draw.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

using engine::Random;

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirBounds) {
  Random::InitState(7);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 5));
  Random::InitState(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 5), first[i]);
  for (int i = 0; i < 1000; ++i) {
    int v = Random::Range(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3) << "the upper bound of an integer range is exclusive";
    float f = Random::Range(0.5f, 0.75f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 0.75f);
  }
}

TEST(RandomTest, EmptyIntegerRangeDrawsNothing) {
  Random::InitState(1);
  EXPECT_EQ(Random::Range(4, 4), 4);
  // Zero also relies on InitState resetting the count, as another test may have drawn before.
  EXPECT_EQ(Random::DrawCount(), 0u);
}

}  // namespace
