// The material effects, checked at a few pixels of their outputs.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/gfx/blur_effect.h"
#include "engine/gfx/effect_registry.h"
#include "engine/gfx/fill_weight_effect.h"
#include "engine/gfx/flash_effect.h"
#include "engine/gfx/outline_glow_effect.h"
#include "engine/gfx/silhouette_effect.h"

namespace {

using engine::Color32;

class MaterialEffectsTest : public ::testing::Test {
 protected:
  // 20 x 20, transparent, with an opaque red square over [6, 14) on both axes.
  MaterialEffectsTest() : source(20, 20) {
    for (int y = 6; y < 14; ++y)
      for (int x = 6; x < 14; ++x) source.SetPixel(x, y, {255, 0, 0, 255});
    source.Apply();
  }
  engine::Rect All() const { return {0, 0, 20, 20}; }
  engine::EffectOutput Render(std::shared_ptr<const engine::MaterialEffect> effect, const engine::Material& m,
                              engine::Rect rect) {
    return effect->Render(source, rect, m);
  }
  engine::Texture source;
};

TEST_F(MaterialEffectsTest, FlashWashesTowardsWhiteAndKeepsAlpha) {
  auto flash = std::make_shared<engine::FlashEffect>();
  engine::Material m("Flash", flash);
  EXPECT_EQ(Render(flash, m, All()).texture, nullptr) << "no intensity: the source is drawn as it is";
  m.SetFloat("_Intensity", 0.5f);
  auto out = Render(flash, m, All());
  ASSERT_NE(out.texture, nullptr);
  Color32 inside = out.texture->GetPixel(10, 10);
  EXPECT_EQ(inside.r, 255);
  EXPECT_NEAR(inside.g, 128, 1);
  EXPECT_EQ(inside.a, 255);
  EXPECT_EQ(out.texture->GetPixel(1, 1).a, 0);
  EXPECT_EQ(out.padding, 0);
}

TEST_F(MaterialEffectsTest, SilhouetteFillsTheShapeWithTheTargetColour) {
  auto effect = std::make_shared<engine::SilhouetteEffect>();
  engine::Material m("Silhouette", effect);
  m.SetColor("_TargetColor", {0, 0, 1, 1});
  auto out = Render(effect, m, All());
  EXPECT_EQ(out.texture->GetPixel(10, 10), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(out.texture->GetPixel(2, 2).a, 0);
  m.SetFloat("_DarkMode", 1);
  out = Render(effect, m, All());
  EXPECT_EQ(out.texture->GetPixel(10, 10), (Color32{0, 0, 89, 255}));
}

TEST_F(MaterialEffectsTest, FillWeightFillsFromTheBottomUp) {
  auto effect = std::make_shared<engine::FillWeightEffect>();
  engine::Material m("Fill", effect);
  m.SetFloat("_Weight", 0.5f);
  // The square's own rectangle: rows 0..3 of it are filled, 4..7 faint.
  auto out = Render(effect, m, {6, 6, 8, 8});
  ASSERT_EQ(out.texture->Height(), 8);
  EXPECT_EQ(out.texture->GetPixel(3, 1).a, 255);
  EXPECT_NEAR(out.texture->GetPixel(3, 6).a, 77, 1);
  EXPECT_EQ(out.texture->GetPixel(3, 6).r, 255) << "faint, not recoloured";
  m.SetFloat("_Weight", 1);
  EXPECT_EQ(Render(effect, m, {6, 6, 8, 8}).texture->GetPixel(3, 7).a, 255);
}

TEST_F(MaterialEffectsTest, BlurSpreadsAlphaWithoutDarkeningTheColour) {
  auto effect = std::make_shared<engine::BlurEffect>();
  engine::Material m("Blur", effect);
  m.SetFloat("_Size", 0.3f);  // radius 3 px
  auto out = Render(effect, m, All());
  ASSERT_NE(out.texture, nullptr);
  EXPECT_EQ(out.padding, 6);
  EXPECT_EQ(out.texture->Width(), 32);
  const int o = 6;  // output pixel of source pixel 0
  EXPECT_GT(out.texture->GetPixel(o + 10, o + 10).a, 150) << "the middle stays the most opaque";
  Color32 edge = out.texture->GetPixel(o + 15, o + 10);
  EXPECT_GT(edge.a, 10);
  EXPECT_LT(edge.a, 200);
  EXPECT_EQ(edge.r, 255) << "transparent black around must not darken the edge";
  EXPECT_EQ(out.texture->GetPixel(0, 0).a, 0);
  m.SetFloat("_Size", 0);
  EXPECT_EQ(Render(effect, m, All()).texture, nullptr);
}

TEST_F(MaterialEffectsTest, OutlineGlowFollowsTouchAlphaAndKeepsItsDistanceField) {
  auto effect = std::make_shared<engine::OutlineGlowEffect>();
  engine::Material m("Outline", effect);
  m.SetFloat("_OutlineWidth", 4);
  m.SetFloat("_TouchAlpha", 1);
  auto out = Render(effect, m, All());
  ASSERT_EQ(out.padding, 4);
  const int o = 4;
  Color32 near = out.texture->GetPixel(o + 15, o + 10);  // 2 px outside the square's right edge
  EXPECT_GT(near.a, 100);
  EXPECT_EQ(near.g, 255) << "a white glow";
  EXPECT_EQ(out.texture->GetPixel(o + 19, o + 10).a, 0) << "beyond the outline's width";
  EXPECT_EQ(out.texture->GetPixel(o + 10, o + 10), (Color32{255, 0, 0, 255})) << "the picture stays on top";

  m.SetFloat("_TouchAlpha", 0.5f);
  auto half = Render(effect, m, All());
  EXPECT_LT(half.texture->GetPixel(o + 15, o + 10).a, near.a);
  EXPECT_EQ(effect->DistanceFieldsComputed(), 1) << "animating the strength reuses the distance field";

  source.SetPixel(0, 0, {0, 0, 0, 255});
  source.Apply();
  Render(effect, m, All());
  EXPECT_EQ(effect->DistanceFieldsComputed(), 2) << "a changed source gets a new one";

  m.SetFloat("_Alpha", 0.5f);
  auto faded = Render(effect, m, All());
  EXPECT_NEAR(faded.texture->GetPixel(o + 10, o + 10).a, 128, 1) << "_Alpha fades the picture too";
  EXPECT_LT(faded.texture->GetPixel(o + 15, o + 10).a, half.texture->GetPixel(o + 15, o + 10).a);

  auto clone = m.Clone();
  clone->SetFloat("_TouchAlpha", 0);
  EXPECT_EQ(m.GetFloat("_TouchAlpha"), 0.5f) << "a clone animates its own values";
}

TEST(EffectRegistry, NamesTheEffectsAndLogsUnknownOnes) {
  engine::Log::Capture log;
  for (const char* name : {"OutlineGlow", "Silhouette", "Flash", "FillWeight", "Blur"})
    EXPECT_NE(engine::EffectRegistry::Find(name), nullptr) << name;
  auto m = engine::EffectRegistry::MakeMaterial("Piece outline", "OutlineGlow");
  EXPECT_NE(dynamic_cast<const engine::OutlineGlowEffect*>(m->Effect().get()), nullptr);
  EXPECT_EQ(engine::EffectRegistry::MakeMaterial("Odd", "Sparkle")->Effect(), nullptr);
  EXPECT_TRUE(log.Contains("\"Sparkle\" is not known"));
}

}  // namespace
