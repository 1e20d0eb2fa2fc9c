#include "engine/gfx/zone_paint_effect.h"

#include "engine/gfx/brush_stamp.h"
#include "engine/gfx/pixel_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace zone_paint_effect_tests {

using engine::Color;
using engine::Color32;
using engine::Material;
using engine::PixelRect;
using engine::Texture;
using engine::ZonePaintEffect;

constexpr int kW = 240, kH = 180;
constexpr Color32 kZoneA{220, 60, 60, 255}, kZoneB{60, 220, 60, 255}, kZoneC{60, 60, 220, 255};
constexpr Color32 kInk{0, 0, 0, 255};

// A drawing of three zones: A left of an outline at column 100, B right of it below row 90, C above;
// a see-through border of 10 pixels; lines along the outlines, their edges half transparent.
struct Drawing {
  std::shared_ptr<Texture> zones = std::make_shared<Texture>(kW, kH);
  std::shared_ptr<Texture> lines = std::make_shared<Texture>(kW, kH);
  std::shared_ptr<Texture> picture = std::make_shared<Texture>(kW, kH);

  Drawing() {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool outside = x < 10 || y < 10 || x >= kW - 10 || y >= kH - 10;
        const bool ink = x == 100 || (x > 100 && y == 90);
        const bool fringe = !ink && (x == 99 || x == 101 || (x > 100 && (y == 89 || y == 91)));
        Color32 z = outside ? Color32{} : ink ? kInk : x < 100 ? kZoneA : y < 90 ? kZoneB : kZoneC;
        zones->SetPixel(x, y, z);
        lines->SetPixel(x, y, ink ? Color32{20, 20, 30, 255} : fringe ? Color32{20, 20, 30, 128} : Color32{});
        // Some earlier paint so that blends from many colours are compared, not just from white.
        const Color32 paper = (x * 7 + y * 3) % 5 == 0 ? Color32{250, 200, 40, 255} : Color32{255, 255, 255, 255};
        picture->SetPixel(x, y, outside ? Color32{} : ink ? Color32{20, 20, 30, 255} : paper);
      }
  }
};

struct PassCase {
  std::string name;
  float touchX, touchY;
  Color32 start;
  Color brush;
  bool fill;
};

class ZonePaintPassTest : public ::testing::TestWithParam<PassCase> {};

// The pass over the brush's rectangle, written into the picture in place, must give exactly what a
// pass over the whole canvas gives: the renderer and the completion check see the same picture.
TEST_P(ZonePaintPassTest, RectanglePassInPlaceEqualsWholeCanvasPass) {
  const PassCase& c = GetParam();
  Drawing d;
  ZonePaintEffect effect({.diameter = 48, .softness = 0.4f});
  Material m("ZonePaint");
  m.SetTexture(ZonePaintEffect::kZoneTex, d.zones);
  m.SetTexture(ZonePaintEffect::kOutTex, d.lines);
  m.SetFloat(ZonePaintEffect::kTouchX, c.touchX);
  m.SetFloat(ZonePaintEffect::kTouchY, c.touchY);
  m.SetColor(ZonePaintEffect::kStartColor, engine::ToColor(c.start));
  m.SetColor(ZonePaintEffect::kColor2, c.brush);
  m.SetColor(ZonePaintEffect::kFillColor, {0.2f, 0.4f, 0.9f, 1});
  m.SetFloat(ZonePaintEffect::kFillEmtpy, c.fill ? 1.0f : 0.0f);

  m.SetTexture(ZonePaintEffect::kMainTex, d.picture);
  auto whole = effect.Render(*d.picture, {0, 0, float(kW), float(kH)}, m).texture;
  ASSERT_TRUE(whole);

  auto target = std::make_shared<Texture>(kW, kH);
  target->SetPixels(d.picture->Pixels());
  m.SetTexture(ZonePaintEffect::kMainTex, target);
  const auto bounds = ZonePaintEffect::ZoneBounds(d.zones->View());
  std::optional<PixelRect> zoneBounds;
  if (auto it = bounds.find(c.start.Word()); it != bounds.end()) zoneBounds = it->second;
  const PixelRect reach = effect.Reach(m, kW, kH, zoneBounds);
  effect.RenderInto(m, *target, reach);

  int changed = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      ASSERT_EQ(target->GetPixel(x, y), whole->GetPixel(x, y)) << "pixel " << x << ", " << y;
      if (!(whole->GetPixel(x, y) == d.picture->GetPixel(x, y))) {
        ++changed;
        EXPECT_TRUE(reach.Contains(x, y)) << "changed outside the reach at " << x << ", " << y;
        EXPECT_EQ(d.zones->GetPixel(x, y), c.start) << "painted outside the zone at " << x << ", " << y;
      }
    }
  const bool paintsSomething = c.start.a == 255 && zoneBounds && !reach.Empty();
  EXPECT_EQ(changed > 0, paintsSomething);
  if (!c.fill) {
    EXPECT_LE(reach.width * reach.height, 48 * 48);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZonePaintPassTest,
    ::testing::Values(
        PassCase{"InsideZoneA", 0.2f, 0.5f, kZoneA, {0.9f, 0.1f, 0.1f, 1}, false},
        // Straddling the outline: only A's side takes colour, the line is drawn over the fringe.
        PassCase{"OnTheOutline", 100.5f / kW, 0.3f, kZoneA, {0.1f, 0.6f, 0.2f, 1}, false},
        PassCase{"ZoneBAtTheOutline", 100.5f / kW, 0.3f, kZoneB, {0.1f, 0.6f, 0.2f, 1}, false},
        PassCase{"ClippedAtTheCorner", 0.0f, 0.0f, kZoneA, {0.9f, 0.1f, 0.1f, 1}, false},
        PassCase{"ClippedAtTheTopRight", 0.999f, 0.999f, kZoneC, {0.9f, 0.8f, 0.1f, 1}, false},
        PassCase{"OffTheCanvas", 1.3f, -0.4f, kZoneA, {0.9f, 0.1f, 0.1f, 1}, false},
        PassCase{"ErasingColourPaintsWhite", 0.7f, 0.8f, kZoneC, {0.5f, 0.5f, 0.5f, 0.05f}, false},
        PassCase{"SeeThroughStartPaintsNothing", 0.02f, 0.02f, Color32{}, {0.9f, 0.1f, 0.1f, 1}, false},
        PassCase{"FillZoneB", 0, 0, kZoneB, {0.9f, 0.1f, 0.1f, 1}, true},
        PassCase{"FillUnknownZone", 0, 0, Color32{1, 2, 3, 255}, {0.9f, 0.1f, 0.1f, 1}, true}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

TEST(ZonePaintEffectTest, FillTakesTheWholeZoneAndKeepsItsLines) {
  Drawing d;
  ZonePaintEffect effect;
  Material m("ZonePaint");
  m.SetTexture(ZonePaintEffect::kMainTex, d.picture);
  m.SetTexture(ZonePaintEffect::kZoneTex, d.zones);
  m.SetTexture(ZonePaintEffect::kOutTex, d.lines);
  m.SetColor(ZonePaintEffect::kStartColor, engine::ToColor(kZoneC));
  m.SetColor(ZonePaintEffect::kFillColor, engine::ToColor(Color32{40, 120, 250, 255}));
  m.SetFloat(ZonePaintEffect::kFillEmtpy, 1);
  const auto bounds = ZonePaintEffect::ZoneBounds(d.zones->View());
  ASSERT_TRUE(bounds.count(kZoneC.Word()));
  EXPECT_EQ(bounds.at(kZoneC.Word()), (PixelRect{101, 91, kW - 111, kH - 101}));
  effect.RenderInto(m, *d.picture, effect.Reach(m, kW, kH, bounds.at(kZoneC.Word())));
  EXPECT_EQ(d.picture->GetPixel(150, 150), (Color32{40, 120, 250, 255}));
  EXPECT_EQ(d.picture->GetPixel(150, 50), Drawing().picture->GetPixel(150, 50));  // zone B untouched
  // The fringe row above the line is in zone C and keeps the half-transparent line over the fill.
  const Color32 fringe = d.picture->GetPixel(150, 91);
  EXPECT_LT(fringe.b, 200);
  EXPECT_GT(fringe.b, 100);
  EXPECT_EQ(d.picture->GetPixel(150, 90), (Color32{20, 20, 30, 255}));
}

// Each pixel against the plain per-pixel rule: the painting blend by the brush's alpha inside the
// stroke's zone, the lines drawn over what changed, everything else as it was. Touches at odd places
// put the brush's rows at every offset of the row kernels' four-pixel steps.
TEST(ZonePaintEffectTest, EveryPixelFollowsThePerPixelRule) {
  for (float touchX : {50.3f / kW, 101.0f / kW, 0.61f, 0.93f}) {
    SCOPED_TRACE(touchX);
    Drawing d;
    const auto before = Drawing().picture;
    const engine::ZoneBrushShape shape{.diameter = 45, .softness = 0.5f};
    ZonePaintEffect effect(shape);
    const engine::BrushStamp stamp = engine::BrushStamp::Disc(shape.diameter, shape.softness);
    const Color32 brush{30, 160, 240, 255};
    Material m("ZonePaint");
    m.SetTexture(ZonePaintEffect::kMainTex, d.picture);
    m.SetTexture(ZonePaintEffect::kZoneTex, d.zones);
    m.SetTexture(ZonePaintEffect::kOutTex, d.lines);
    m.SetColor(ZonePaintEffect::kStartColor, engine::ToColor(kZoneB));
    m.SetColor(ZonePaintEffect::kColor2, engine::ToColor(brush));
    m.SetFloat(ZonePaintEffect::kTouchX, touchX);
    m.SetFloat(ZonePaintEffect::kTouchY, 89.5f / kH);
    effect.RenderInto(m, *d.picture, effect.Reach(m, kW, kH));
    const int left = int(std::floor(touchX * kW)) - shape.diameter / 2, bottom = 89 - shape.diameter / 2;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int i = x - left, j = y - bottom;
        const std::uint8_t a = i >= 0 && j >= 0 && i < shape.diameter && j < shape.diameter ? stamp.AlphaAt(i, j) : 0;
        Color32 want = before->GetPixel(x, y);
        if (a && d.zones->GetPixel(x, y) == kZoneB) {
          want = engine::PixelOps::BlendPaint(want, brush, a);
          if (d.lines->GetPixel(x, y).a) want = engine::PixelOps::BlendOver(want, d.lines->GetPixel(x, y));
        }
        ASSERT_EQ(d.picture->GetPixel(x, y), want) << "pixel " << x << ", " << y;
      }
  }
}

TEST(ZonePaintEffectTest, BrushIsSoftAtItsEdgeAndSolidInItsCore) {
  Drawing d;
  ZonePaintEffect effect({.diameter = 40, .softness = 0.5f});
  Material m("ZonePaint");
  m.SetTexture(ZonePaintEffect::kMainTex, d.picture);
  m.SetTexture(ZonePaintEffect::kZoneTex, d.zones);
  m.SetColor(ZonePaintEffect::kStartColor, engine::ToColor(kZoneA));
  m.SetColor(ZonePaintEffect::kColor2, engine::ToColor(Color32{0, 0, 255, 255}));
  m.SetFloat(ZonePaintEffect::kTouchX, 50.0f / kW);
  m.SetFloat(ZonePaintEffect::kTouchY, 100.0f / kH);
  effect.RenderInto(m, *d.picture, effect.Reach(m, kW, kH));
  EXPECT_EQ(d.picture->GetPixel(50, 100), (Color32{0, 0, 255, 255}));
  const Color32 edge = d.picture->GetPixel(50 + 17, 100);
  EXPECT_GT(edge.r, 0);
  EXPECT_LT(edge.r, 255);
  EXPECT_EQ(d.picture->GetPixel(50 + 25, 100), Drawing().picture->GetPixel(50 + 25, 100));  // outside the disc
}

}  // namespace zone_paint_effect_tests
