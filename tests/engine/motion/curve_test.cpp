/*
 * Evaluates curves at, between and outside their keys, covering automatic tangents, insertion
 * order, duplicate times and stepped segments.
 */
#include "engine/motion/curve.h"

#include <gtest/gtest.h>

namespace {

TEST(Curve, EmptyCurveIsZero) {
  engine::Curve c;
  EXPECT_EQ(c.Evaluate(-3), 0);
  EXPECT_EQ(c.Evaluate(5), 0);
}

TEST(Curve, AutoTangentsPassThroughEveryKeyAndHoldOutside) {
  // The glide path of a piece: start, waypoints, target.
  engine::Curve c;
  const float times[] = {-0.5f, 0, 0.3f, 0.6f, 0.9f};
  const float values[] = {100, 400, 250, 700, 50};
  // AddKey returns a non-negative number when it adds the key and -1 when it refuses.
  for (int i = 0; i < 5; ++i) EXPECT_GE(c.AddKey(times[i], values[i]), 0);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(c.Evaluate(times[i]), values[i], 1e-3f) << i;
  // Outside the key range the first and the last value hold, with no extrapolation.
  EXPECT_EQ(c.Evaluate(-2), 100);
  EXPECT_EQ(c.Evaluate(3), 50);
  // Smooth: no jump of the slope at an inner key.
  float left = (c.Evaluate(0.3f) - c.Evaluate(0.2998f)) / 0.0002f;
  float right = (c.Evaluate(0.3002f) - c.Evaluate(0.3f)) / 0.0002f;
  // The fixed part of the tolerance covers rounding: floats near 250 lie about 0.000015 apart,
  // which over a step of 0.0002 is already a slope of about 0.08.
  EXPECT_NEAR(left, right, std::abs(left) * 0.02f + 1);
}

TEST(Curve, KeysAddedOutOfOrderAndDuplicateTimes) {
  engine::Curve c;
  c.AddKey(1, 10);
  // Keys are kept sorted by time, so this later one becomes the first.
  c.AddKey(0, 0);
  EXPECT_EQ(c.AddKey(1, 99), -1) << "a key at an existing time is not added";
  ASSERT_EQ(c.Length(), 2u);
  EXPECT_EQ(c.Keys()[0].time, 0);
  // The refused key leaves the old value 10 in place.
  EXPECT_NEAR(c.Evaluate(1), 10, 1e-5f);
  EXPECT_NEAR(c.Evaluate(0.5f), 5, 1e-4f) << "flat ends: symmetric ease between two keys";
}

TEST(Curve, GivenTangentsAndSteps) {
  engine::Curve line = engine::Curve::Linear(0, 0, 2, 4);
  EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-5f);
  // kStepped on the first key holds its value 1 up to, but not including, the next key's time.
  engine::Curve step({{0, 1, 0, engine::Curve::kStepped}, {1, 5, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_EQ(step.Evaluate(1), 5);
}

}  // namespace
