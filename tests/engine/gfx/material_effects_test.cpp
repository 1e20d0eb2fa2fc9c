// The material effects, checked at a few pixels of their outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/blur_effect.h"
#include "engine/gfx/effect_cache.h"
#include "engine/gfx/effect_pixels.h"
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

// The glow as first written: the whole distance field of the padded source, composed pixel by pixel.
std::vector<Color32> WholeFieldGlow(const engine::Texture& source, int width, float strength, float alpha) {
  auto out = engine::effect_pixels::Cut(source, {0, 0, source.Width(), source.Height()}, width);
  const std::vector<float> field = engine::effect_pixels::EdgeDistance(*out, false);
  const int fade = int(alpha * 256 + 0.5f);
  std::vector<Color32> px(out->Pixels().begin(), out->Pixels().end());
  for (std::size_t i = 0; i < px.size(); ++i) {
    const float d = field[i];
    if (d <= 0 || d >= float(width) + 1) {
      if (fade < 256) px[i].a = std::uint8_t((px[i].a * fade) >> 8);
      continue;
    }
    const float t = engine::Clamp01(1 - (d - 1) / float(width));
    const float ga = std::min(1.0f, strength * t * t * (3 - 2 * t));
    if (ga <= 0) continue;
    engine::Color s = engine::ToColor(px[i]);
    const float a = s.a + ga * (1 - s.a);
    auto mix = [&](float sc) { return (sc * s.a + ga * (1 - s.a)) / a; };
    px[i] = engine::ToColor32({mix(s.r), mix(s.g), mix(s.b), a * alpha});
  }
  return px;
}

TEST(OutlineGlow, KeepsOnlyItsBandAndComposesTheSamePixelsAfterGivingThemUp) {
  // A 120 x 90 disc with a soft rim, shared like every picture the game loads.
  auto source = std::make_shared<engine::Texture>(120, 90);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) {
      const float r = std::hypot(float(x) - 60, float(y) - 45);
      const float a = std::clamp(40 - r, 0.0f, 1.0f);
      source->SetPixel(x, y, {30, std::uint8_t(x * 2), 200, std::uint8_t(a * 255)});
    }
  source->Apply();
  auto effect = std::make_shared<engine::OutlineGlowEffect>();
  engine::Material m("Outline", effect);
  m.SetFloat("_OutlineWidth", 6);
  const std::size_t paddedBytes = std::size_t(132) * 102 * sizeof(float);
  for (auto [strength, alpha] : {std::pair{0.0f, 1.0f}, {1.0f, 1.0f}, {0.4f, 1.0f}, {1.0f, 0.5f}, {0.0f, 0.3f}}) {
    m.SetFloat("_TouchAlpha", strength);
    m.SetFloat("_Alpha", alpha);
    auto out = effect->Render(*source, {0, 0, 120, 90}, m);
    ASSERT_NE(out.texture, nullptr);
    const std::vector<Color32> want = WholeFieldGlow(*source, 6, strength, alpha);
    const auto got = std::as_const(*out.texture).Pixels();
    ASSERT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end())) << strength << " " << alpha;
    // The renderer's copy is all that is needed until someone reads the pixels again.
    ASSERT_TRUE(out.texture->ReleasePixels());
    EXPECT_FALSE(out.texture->HasPixels());
    const auto again = std::as_const(*out.texture).Pixels();
    EXPECT_TRUE(std::equal(again.begin(), again.end(), want.begin(), want.end())) << strength << " " << alpha;
  }
  EXPECT_EQ(effect->DistanceFieldsComputed(), 1);
  EXPECT_LT(effect->KeptBytes(), paddedBytes / 2) << "the band, not the whole field, is kept";

  // An output whose source has changed since cannot be composed again: it shows clear, with a log line.
  auto stale = effect->Render(*source, {0, 0, 120, 90}, m).texture;
  ASSERT_TRUE(stale->ReleasePixels());
  source->SetPixel(1, 1, {0, 0, 0, 255});
  source->Apply();
  engine::Log::Capture log;
  EXPECT_EQ(stale->GetPixel(66, 51).a, 0);
  EXPECT_TRUE(log.Contains("cannot be read again"));
}

TEST(EffectCache, ASourceReadBackForAnEffectGivesItsPixelsUpOnceNoEffectRunsOnIt) {
  // A picture "from a file": its source counts the reads.
  auto reads = std::make_shared<int>(0);
  auto file = std::make_shared<const engine::Texture::PixelSource>([reads](int w, int h) {
    ++*reads;
    std::vector<Color32> px(std::size_t(w) * std::size_t(h));
    for (int y = 4; y < 12; ++y)
      for (int x = 4; x < 12; ++x) px[std::size_t(y) * std::size_t(w) + std::size_t(x)] = {200, 40, 40, 255};
    return px;
  });
  auto piece = std::make_shared<engine::Texture>(16, 16, file);
  engine::Material glow("Outline", std::make_shared<engine::OutlineGlowEffect>());
  engine::Material flash("Flash", std::make_shared<engine::FlashEffect>());
  flash.SetFloat("_Intensity", 0.5f);
  engine::EffectCache cache;
  const engine::Rect all{0, 0, 16, 16};
  auto frame = [&](bool withFlash) {
    cache.Resolve(glow, *piece, all);
    if (withFlash) cache.Resolve(flash, *piece, all);
    cache.EndFrame();
  };

  frame(false);
  EXPECT_EQ(*reads, 1);
  EXPECT_TRUE(piece->HasPixels()) << "read for the glow";
  frame(false);
  EXPECT_EQ(*reads, 1) << "an outline at rest runs from the cache";
  EXPECT_FALSE(piece->HasPixels()) << "a frame that ran no effect on it needs no pixels";
  // A piece picked up: the glow grows over ten frames from one read.
  for (int i = 1; i <= 10; ++i) {
    glow.SetFloat("_TouchAlpha", float(i) / 10);
    cache.Resolve(glow, *piece, all);
    cache.EndFrame();
  }
  EXPECT_EQ(*reads, 2);
  frame(false);
  EXPECT_FALSE(piece->HasPixels());
  EXPECT_EQ(*reads, 2);
  // Another effect animating on the same source keeps it in memory while it runs, whatever the glow does.
  for (int i = 1; i <= 5; ++i) {
    flash.SetFloat("_Intensity", float(i) / 10);
    frame(true);
  }
  EXPECT_EQ(*reads, 3);
  EXPECT_TRUE(piece->HasPixels());
  frame(true);
  EXPECT_FALSE(piece->HasPixels());

  // A picture a game writes to is never dropped.
  auto canvas = std::make_shared<engine::Texture>(16, 16);
  cache.Resolve(glow, *canvas, all);
  cache.EndFrame();
  EXPECT_TRUE(canvas->HasPixels());
}

TEST(EffectCache, AnOutputNoLongerDrawnLeavesTheRendererAtOnceEvenWhileTheShownFrameStillNamesIt) {
  struct Copy : engine::DeviceCopy {};
  auto picture = [](Color32 c) {
    auto t = std::make_shared<engine::Texture>(16, 16);
    for (int y = 4; y < 12; ++y)
      for (int x = 4; x < 12; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return t;
  };
  auto a = picture({200, 40, 40, 255}), b = picture({40, 200, 40, 255}), c = picture({40, 40, 200, 255});
  engine::Material glow("Outline", std::make_shared<engine::OutlineGlowEffect>());
  glow.SetFloat("_TouchAlpha", 1);
  engine::EffectCache cache;
  const engine::Rect all{0, 0, 16, 16};
  // What a renderer does with an output it draws: it keeps a copy, and the frame shown holds the texture.
  auto drawn = [&](const engine::Texture& source) {
    std::shared_ptr<engine::Texture> out = cache.Resolve(glow, source, all).texture;
    if (!out->rendererData) out->rendererData = std::make_shared<Copy>();
    return out;
  };

  // One material over two pictures in every frame (the pieces of a board) runs from the cache.
  auto outA = drawn(*a), outB = drawn(*b);
  cache.EndFrame();
  const auto renders = cache.Renders();
  EXPECT_EQ(drawn(*a), outA);
  EXPECT_EQ(drawn(*b), outB);
  cache.EndFrame();
  EXPECT_EQ(cache.Renders(), renders);

  // The material now shows another picture (the next level's piece): the outputs it does not draw any
  // more give their copies up before the new one is made, not at the frame's end.
  const auto outC = drawn(*c);
  EXPECT_EQ(outA->rendererData, nullptr);
  EXPECT_EQ(outB->rendererData, nullptr);
  EXPECT_EQ(cache.Size(), 1u);
  cache.EndFrame();
  // A glow animating makes a new output each frame; the one it replaces gives its copy up.
  glow.SetFloat("_TouchAlpha", 0.5f);
  const auto animated = drawn(*c);
  EXPECT_NE(animated, outC);
  EXPECT_EQ(outC->rendererData, nullptr);
  EXPECT_NE(animated->rendererData, nullptr);
  // An output no frame draws goes with its copy at the frame's end.
  cache.EndFrame();
  cache.EndFrame();
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(animated->rendererData, nullptr);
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
