// The material effects and a skeleton drawn through the real renderer, headless. The picture is kept at
// <build>/screenshots/material_effects.png for a person to look at; the test checks a few of its pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/gfx/blur_effect.h"
#include "engine/gfx/fill_weight_effect.h"
#include "engine/gfx/flash_effect.h"
#include "engine/gfx/outline_glow_effect.h"
#include "engine/gfx/silhouette_effect.h"
#include "engine/gfx/sprite.h"
#include "engine/motion/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Color;
using engine::Color32;
using testing_support::Near;

// A 128 x 128 piece: an orange disc with a green leaf, on transparent pixels.
std::shared_ptr<engine::Sprite> PieceSprite() {
  // Drawn at 256 x 256 on the canvas, each texel covers 2 x 2 canvas units. The positions checked
  // in the test depend on that factor.
  auto t = std::make_shared<engine::Texture>(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      float dx = float(x) - 64, dy = float(y) - 56;
      // A radius of 48 leaves 16 empty texels at the left and right edges, where a glow or blur
      // can show outside the shape.
      if (dx * dx + dy * dy < 48 * 48) t->SetPixel(x, y, {250, 140, 30, 255});
      float lx = float(x) - 78, ly = float(y) - 108;
      // An ellipse about 19 texels to each side and 9.5 up and down. It is drawn after the disc,
      // so green wins where the two overlap.
      if (lx * lx * 0.25f + ly * ly < 90) t->SetPixel(x, y, {60, 170, 60, 255});
    }
  t->Apply();
  return engine::Sprite::FromTexture(t, "Piece");
}

// Lays out pieces side by side on one canvas. They share one sprite, while each piece with an
// effect has its own material, so setting a property changes that piece alone.
class MaterialEffectsScene : public testing_support::UiFixture {
 protected:
  MaterialEffectsScene() : canvas(scene.CreateObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
    // The tests compare pixels with this colour, so it has to differ clearly from the orange of
    // the disc.
    ui.clearColor = {0.2f, 0.22f, 0.3f, 1};
  }

  // Places a piece and its caption in the given column and returns the image, so the caller can
  // set the effect's properties. With a null effect the image gets no material here, and the
  // caller must not reach through it.
  engine::Image& Piece(int column, std::shared_ptr<const engine::MaterialEffect> effect, const char* title) {
    engine::SceneObject& o = canvas.CreateChild(title);
    // With both anchors in the corner, the position is measured from there and sizeDelta is the
    // full size. Column 2, for example, is centred at x = 160 + 600 = 760.
    o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
    o.Rect().anchoredPosition = {160.0f + 300.0f * column, 600};
    o.Rect().sizeDelta = {256, 256};
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    if (effect) image.material = std::make_shared<engine::Material>(title, effect);
    engine::SceneObject& caption = canvas.CreateChild(std::string(title) + " caption");
    caption.Rect().anchorMin = caption.Rect().anchorMax = {0, 0};
    // The piece reaches down to 600 - 128 = 472 and the caption's top is at 450, so they do not
    // overlap. A width of 290 also keeps it within the 300 between columns.
    caption.Rect().anchoredPosition = {160.0f + 300.0f * column, 420};
    caption.Rect().sizeDelta = {290, 60};
    auto& label = caption.AddComponent<engine::Label>();
    label.text = title;
    label.fontSize = 30;
    return image;
  }

  engine::SceneObject& canvas;
  std::shared_ptr<engine::Sprite> sprite = PieceSprite();
};

TEST_F(MaterialEffectsScene, EachEffectShowsThroughTheRenderer) {
  // The piece without an effect is the reference: it shows what the shape and its surroundings
  // look like untouched.
  Piece(0, nullptr, "plain");
  auto& glow = Piece(1, std::make_shared<engine::OutlineGlowEffect>(), "_TouchAlpha");
  glow.material->SetFloat("_TouchAlpha", 1);
  glow.material->SetFloat("_OutlineWidth", 12);
  glow.material->SetColor("_OutlineColor", {1, 0.95f, 0.4f, 1});
  auto& silhouette = Piece(2, std::make_shared<engine::SilhouetteEffect>(), "_TargetColor");
  silhouette.material->SetColor("_TargetColor", {0.1f, 0.15f, 0.35f, 1});
  auto& flash = Piece(3, std::make_shared<engine::FlashEffect>(), "_Intensity");
  flash.material->SetFloat("_Intensity", 0.6f);
  auto& fill = Piece(4, std::make_shared<engine::FillWeightEffect>(), "_Weight");
  fill.material->SetFloat("_Weight", 0.5f);
  auto& blur = Piece(5, std::make_shared<engine::BlurEffect>(), "_Size");
  blur.material->SetFloat("_Size", 0.8f);

  engine::SceneObject& dancer = canvas.CreateChild("Dancer");
  dancer.Rect().anchorMin = dancer.Rect().anchorMax = {0, 0};
  dancer.Rect().anchoredPosition = {960, 80};
  auto& skeleton = dancer.AddComponent<engine::SkeletonGraphic>();
  skeleton.skeletonDataPath = "Animations/Examples/Dancer";
  skeleton.AnimationState().SetAnimation(0, "dance", true);
  // Half a second of frames moves the dancer into its animation before the picture is taken.
  RunFor(0.5, 0.125);

  // Comes after all pieces are set up and the frames have run, and before the first pixel is read.
  Capture();
  const std::filesystem::path file =
      std::filesystem::path(PLAYROOM_RES_DIR).parent_path() / "screenshots" / "material_effects.png";
  // If the picture cannot be saved, the test ends here and the pixel checks do not run.
  ASSERT_TRUE(ui.SaveScreenshot(file));

  // Piece centres sit at x = 160 + 300 * column, y = 600; the disc's centre is 16 px below (56 of 128).
  const Color32 background = engine::ToColor32(ui.clearColor);
  EXPECT_TRUE(Near(Pixel(160, 584), {250, 140, 30, 255}, 6)) << "plain";
  // The disc's radius on the canvas is 48 * 2 = 96, so 99 to the right is 3 units past its edge.
  // The blur check reads the same offset.
  EXPECT_TRUE(Near(Pixel(160 + 99, 584), background, 6)) << "plain: nothing outside the disc";
  Color32 halo = Pixel(460 + 101, 584);  // just outside the glowing disc's right edge
  // The background's red is 0.2 * 255 = 51, so the glow has to bring it above 131.
  EXPECT_GT(halo.r, background.r + 80) << "the glow shows past the shape";
  EXPECT_TRUE(Near(Pixel(760, 584), engine::ToColor32({0.1f, 0.15f, 0.35f, 1}), 6)) << "silhouette";
  Color32 flashed = Pixel(1060, 584);
  // The orange has a blue of 30. Going 0.6 of the way to 255 adds 135 and gives 165, above the
  // limit.
  EXPECT_GT(flashed.b, 150) << "flash washes the orange towards white";
  Color32 filledLow = Pixel(1360, 520), filledHigh = Pixel(1360, 680);
  // The weight 0.5 splits the piece at its centre, y = 600, and 520 lies below that, inside the
  // disc, where the colour must be unchanged.
  EXPECT_TRUE(Near(filledLow, {250, 140, 30, 255}, 6)) << "filled below the weight";
  EXPECT_LT(filledHigh.r, 180) << "faint above the weight";
  Color32 soft = Pixel(1660 + 99, 584);
  EXPECT_GT(soft.r, background.r + 10) << "the blur spreads past the disc's edge";
  // The point is 130 above the dancer's origin at y = 80.
  EXPECT_TRUE(Near(Pixel(960, 80 + 90 + 40), engine::ToColor32({0.3f, 0.5f, 0.9f, 1}), 8)) << "the dancer's body";
}

}  // namespace
