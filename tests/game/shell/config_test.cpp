/*
 * Checks the shell's configuration from two sides: the baked asset reached through the shared
 * instance, and small JSON texts handed straight to FromJson. Both tests open a log capture before
 * anything is loaded and compare the number of errors at the end, so a field that falls back
 * silently fails as surely as a wrong value. The helper holds the values of a config that was
 * given no fields.
 */
#include "game/shell/config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {

using shell::Config;

void ExpectNewAssetDefaults(const Config& c) {
  EXPECT_EQ(c.Offset(), (engine::Vec2{0, 0}));
  EXPECT_EQ(c.OffsetMatchEm(), (engine::Vec2{0, 0}));
  EXPECT_EQ(c.InActiveColor(), engine::Color::White());
  EXPECT_EQ(c.PaintingMaterial(), "");
  EXPECT_EQ(c.PutPuzzleColor(), engine::Color::White());
  EXPECT_EQ(c.PutJigsawPieceColor(), engine::Color::White());
  EXPECT_EQ(c.PutPuzzleCurve().Length(), 0u);
  EXPECT_EQ(c.PutPuzzleSize(), 1.0f);
}

TEST(ConfigTest, TheBakedAssetLoadsOnceWithTheAuthoredPutInValues) {
  engine::Log::Capture log;
  Config::ResetInstance();
  std::shared_ptr<Config> config = Config::Instance();
  ASSERT_TRUE(config) << "Configs/Config is baked with the resources";
  // The put-in values are authored: a new asset's white would leave the empty targets undimmed, and its
  // empty curve (0 everywhere) would shrink the landing object to nothing.
  const engine::Color dim = config->InActiveColor();
  // Plain white has alpha 1 and a colour sum of 3, so these two strict comparisons both fail if
  // the field fell back to its default.
  EXPECT_LT(dim.a, 1);
  EXPECT_LT(dim.r + dim.g + dim.b, 3);
  const engine::Curve& curve = config->PutPuzzleCurve();
  ASSERT_GE(curve.Length(), 2u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
  // The step is added up in floating point and may pass 1 slightly early, which is why the end
  // point is checked on its own above.
  for (float t = 0; t <= 1; t += 0.05f) {
    EXPECT_GT(curve.Evaluate(t), 0.8f) << t;
    EXPECT_LT(curve.Evaluate(t), 1.3f) << t;
  }
  Config defaults;
  EXPECT_EQ(config->Offset(), defaults.Offset());
  EXPECT_EQ(config->PutPuzzleSize(), defaults.PutPuzzleSize());
  EXPECT_EQ(Config::Instance(), config);
  EXPECT_EQ(log.Errors(), 0);
}

TEST(ConfigTest, FieldsComeFromTheAssetAndUnreadableOnesKeepTheirDefault) {
  engine::Log::Capture log;
  auto config = Config::FromJson(nlohmann::json::parse(R"({
    "inactiveColor": [0.5, 0.25, 0, 1],
    "putPuzzleCurve": [{"time": 0, "value": 0.2, "inTangent": 0, "outTangent": 0}, {"time": 1, "value": 1}],
    "putPuzzleSize": 2.5,
    "offset": [1, "x"],
    "putPuzzleColor": [1, 1, 1],
    "paintingMaterial": 7,
    "putJigsawPieceColor": "white"
  })"));
  ASSERT_TRUE(config);
  EXPECT_EQ(config->InActiveColor(), (engine::Color{0.5f, 0.25f, 0, 1}));
  ASSERT_EQ(config->PutPuzzleCurve().Length(), 2u);
  EXPECT_FLOAT_EQ(config->PutPuzzleCurve().Evaluate(0), 0.2f);
  EXPECT_FLOAT_EQ(config->PutPuzzleCurve().Evaluate(1), 1.0f);
  // The first key gives its tangents and the second leaves them out; both forms must be accepted
  // in one curve.
  EXPECT_EQ(config->PutPuzzleCurve().Keys()[0].outTangent, 0.0f) << "given tangents are kept";
  EXPECT_EQ(config->PutPuzzleSize(), 2.5f);
  EXPECT_EQ(config->Offset(), (engine::Vec2{0, 0}));
  EXPECT_EQ(config->PutPuzzleColor(), engine::Color::White());
  EXPECT_EQ(config->PaintingMaterial(), "");
  EXPECT_EQ(config->PutJigsawPieceColor(), engine::Color::White());
  // One error for each field of the wrong shape: an offset with a text in it, a colour of three
  // numbers, a material that is a number and a colour that is a text.
  EXPECT_EQ(log.Errors(), 4);

  // Two keys at one time make no curve: the field keeps its default.
  auto twice = Config::FromJson(
      nlohmann::json::parse(R"({"putPuzzleCurve": [{"time": 0, "value": 1}, {"time": 0, "value": 2}]})"));
  EXPECT_EQ(twice->PutPuzzleCurve().Length(), 0u);
  // The capture is still the one from the top of the test, so the count goes on from 4 to 5.
  EXPECT_EQ(log.Errors(), 5);

  ExpectNewAssetDefaults(*Config::FromJson(nlohmann::json::object()));
}

}  // namespace
