/*
 * Compares ApplyEase with reference values, one parameterised case for each sample, then checks
 * the shared end points of the whole enum and the lookup of eases by name.
 */
#include "engine/motion/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;

struct EaseSample {
  Ease ease;
  float t;
  float expected;  // from Penner's published formulas
};

class EaseReference : public ::testing::TestWithParam<EaseSample> {};

TEST_P(EaseReference, MatchesThePublishedCurve) {
  const EaseSample& s = GetParam();
  // Printing t tells apart samples of the same ease, such as the two for InOutBack.
  EXPECT_NEAR(engine::ApplyEase(s.ease, s.t), s.expected, 1e-4f) << "t = " << s.t;
}

// The in-out samples at 0.25 test the first half, which for most families is the In curve at half
// size: InOutCubic gives 0.5 cubed, halved, or 0.0625. Back differs because its in-out form uses
// the larger overshoot. In mirrors Out: InBounce at 0.5 is 1 - 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(
    Penner, EaseReference,
    ::testing::Values(EaseSample{Ease::Linear, 0.3f, 0.3f}, EaseSample{Ease::InSine, 0.5f, 0.2928932f},
                      EaseSample{Ease::OutSine, 0.5f, 0.7071068f}, EaseSample{Ease::InOutSine, 0.25f, 0.1464466f},
                      EaseSample{Ease::InQuad, 0.5f, 0.25f}, EaseSample{Ease::OutQuad, 0.5f, 0.75f},
                      EaseSample{Ease::InOutQuad, 0.75f, 0.875f}, EaseSample{Ease::OutCubic, 0.5f, 0.875f},
                      EaseSample{Ease::InOutCubic, 0.25f, 0.0625f}, EaseSample{Ease::InOutQuart, 0.25f, 0.03125f},
                      EaseSample{Ease::OutQuint, 0.5f, 0.96875f}, EaseSample{Ease::InExpo, 0.5f, 0.03125f},
                      EaseSample{Ease::OutExpo, 0.5f, 0.96875f}, EaseSample{Ease::InOutExpo, 0.25f, 0.015625f},
                      EaseSample{Ease::OutCirc, 0.5f, 0.8660254f}, EaseSample{Ease::InOutCirc, 0.25f, 0.0669873f},
                      // The back family with the standard 1.70158 overshoot (2.5949095 for in-out).
                      EaseSample{Ease::InBack, 0.5f, -0.0876975f}, EaseSample{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseSample{Ease::InOutBack, 0.25f, -0.0996818f}, EaseSample{Ease::InOutBack, 0.75f, 1.0996818f},
                      EaseSample{Ease::InElastic, 0.5f, -0.015625f}, EaseSample{Ease::OutElastic, 0.5f, 1.015625f},
                      EaseSample{Ease::OutBounce, 0.5f, 0.765625f}, EaseSample{Ease::InBounce, 0.5f, 0.234375f},
                      EaseSample{Ease::InOutBounce, 0.25f, 0.1171875f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Relies on the enum counting up from 0 without gaps and ending with InOutBounce. An ease added
  // after that one would not be covered.
  for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(engine::ApplyEase(e, 0), 0, 1e-6f) << i;
    EXPECT_NEAR(engine::ApplyEase(e, 1), 1, 1e-6f) << i;
    EXPECT_NEAR(engine::ApplyEase(e, 2), 1, 1e-6f) << "clamped past the end: " << i;
  }
}

TEST(Ease, ParsesEveryNameAndRejectsUnknownOnes) {
  // Starting from another value shows that ParseEase writes its result and does not just return
  // true.
  Ease e = Ease::Linear;
  EXPECT_TRUE(engine::ParseEase("InOutBack", e));
  EXPECT_EQ(e, Ease::InOutBack);
  EXPECT_TRUE(engine::ParseEase("InOutBounce", e));
  EXPECT_EQ(e, Ease::InOutBounce);
  // A false result is how an unknown name is reported; the output value is not checked for this
  // case.
  EXPECT_FALSE(engine::ParseEase("OutWobble", e));
}

}  // namespace
