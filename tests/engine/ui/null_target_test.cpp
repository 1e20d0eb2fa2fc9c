// Offscreen targets on the headless null device are drawn on the CPU: the same subtree rendered into
// a target by the null device and by SDL's software renderer gives the same picture, edges aside.
// Both give straight alpha: a half see-through colour over nothing keeps its colour at half alpha.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/null/null_render_device.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Color32;
using engine::Image;
using engine::SceneObject;
using engine::Vec2;

class NullTargetTest : public testing_support::UiFixture {
 protected:
  NullTargetTest() : canvas(scene.CreateObject("Canvas")) { canvas.AddComponent<engine::Canvas>(); }

  Image& Box(SceneObject& parent, Vec2 center, Vec2 size, engine::Color colour) {
    Image& image = ImageBox(parent, "Box", center, size);
    image.color = colour;
    return image;
  }

  /// Renders `root` into a 128 x 128 target covering world (300..700, 300..700).
  std::shared_ptr<engine::Texture> Render(SceneObject& root) {
    engine::RenderTarget target(128, 128);
    EXPECT_TRUE(ui.RenderInto(root, target, {300, 300, 400, 400}));
    return target.GetTexture();
  }

  SceneObject& canvas;
};

TEST_F(NullTargetTest, DrawsWhatTheSoftwareRendererDraws) {
  SceneObject& picture = canvas.CreateChild("Picture");
  picture.Rect().Stretch();
  Box(picture, {450, 450}, {200, 200}, {1, 0, 0, 1});
  Image& turned = Box(picture, {560, 560}, {150, 150}, {0, 0.5f, 1, 0.5f});  // half see-through, turned
  turned.Rect().localEulerAngles = {0, 0, 30};
  auto texture = std::make_shared<engine::Texture>(4, 4, Color32{255, 255, 0, 255});
  for (int x = 0; x < 4; ++x) texture->SetPixel(x, 3, {0, 200, 0, 255});
  texture->filter = engine::FilterMode::Point;
  texture->Apply();
  Image& textured = Box(picture, {400, 620}, {120, 120}, {1, 1, 1, 1});
  textured.sprite = engine::Sprite::FromTexture(texture);
  SceneObject& masked = picture.CreateChild("Masked");
  masked.Rect().anchorMin = masked.Rect().anchorMax = {0, 0};
  masked.Rect().anchoredPosition = {620, 380};
  masked.Rect().sizeDelta = {60, 60};
  masked.AddComponent<engine::RectMask>();
  Box(masked, {30, 30}, {200, 200}, {0, 1, 0, 1});  // clipped to the 60 x 60 mask
  Step();

  const auto reference = Render(picture);  // the fixture's SDL software device
  ui.UseDevice(std::make_unique<engine::NullRenderDevice>());
  const auto headless = Render(picture);

  // Two rasterisers may disagree on a pixel that a shape's edge crosses, never inside a shape.
  auto onEdge = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (reference->GetPixel(x + dx, y + dy) != reference->GetPixel(x, y)) return true;
    return false;
  };
  int insideDiffering = 0, painted = 0;
  std::string first;
  for (int y = 1; y < 127; ++y)
    for (int x = 1; x < 127; ++x) {
      const Color32 a = reference->GetPixel(x, y), b = headless->GetPixel(x, y);
      painted += a.a > 0 ? 1 : 0;
      const bool same = testing_support::Near(a, b, 6) && std::abs(int(a.a) - int(b.a)) <= 6;
      if (!same && !onEdge(x, y)) {
        if (insideDiffering++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
    }
  EXPECT_GT(painted, 128 * 128 / 3) << "the scene covers a good part of the target";
  EXPECT_EQ(insideDiffering, 0) << "first at " << first;
  EXPECT_EQ(headless->GetPixel(38, 38), reference->GetPixel(38, 38));
  const Color32 seeThrough{0, 128, 255, 128};
  EXPECT_EQ(headless->GetPixel(94, 94), seeThrough);
  EXPECT_TRUE(testing_support::Near(reference->GetPixel(94, 94), seeThrough, 2))
      << "not darkened by blending over the transparent start";
  EXPECT_NEAR(reference->GetPixel(94, 94).a, 128, 2);
}

TEST_F(NullTargetTest, NothingDrawnIsTransparentAndAnEmptyAreaIsRefused) {
  ui.UseDevice(std::make_unique<engine::NullRenderDevice>());
  SceneObject& empty = canvas.CreateChild("Empty");
  Step();
  const auto pixels = Render(empty);
  EXPECT_EQ(pixels->GetPixel(64, 64), Color32{});
  engine::RenderTarget target(16, 16);
  EXPECT_FALSE(ui.RenderInto(empty, target, {0, 0, 0, 10}));
}

}  // namespace
