// A picture larger than the screen, turned: the spinning completion backdrop. The software rasteriser
// must draw it as the geometry says, with no garbage from its large triangles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Color32;

class LargeRotationTest : public testing_support::UiFixture {};

TEST_F(LargeRotationTest, ATurnedPictureLargerThanTheScreenIsDrawnWhole) {
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  // Left half red, right half blue, 1600 x 1600.
  auto texture = std::make_shared<engine::Texture>(1600, 1600);
  for (int y = 0; y < 1600; ++y)
    for (int x = 0; x < 1600; ++x) texture->SetPixel(x, y, x < 800 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
  texture->Apply();
  engine::SceneObject& rays = canvas.CreateChild("Rays");
  rays.Rect().sizeDelta = {1600, 1600};
  rays.AddComponent<engine::Image>().sprite = engine::Sprite::FromTexture(texture);
  for (float angle : {0.0f, 10.0f, 37.0f, 90.0f, 181.0f}) {
    rays.Rect().localEulerAngles = {0, 0, angle};
    Step();
    Capture();
    // Points within the square's inscribed circle (800 px) are inside it at every angle.
    const float r = angle * engine::kDeg2Rad;
    for (auto [dx, dy] : {std::pair{-300, -40}, {300, 40}, {30, 250}, {-200, -200}, {250, 150}}) {
      // Which half of the texture the point falls in: rotate the offset back into the picture.
      float lx = dx * std::cos(-r) - dy * std::sin(-r);
      Color32 expected = lx < 0 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
      EXPECT_TRUE(testing_support::Near(Pixel(960 + dx, 540 + dy), expected, 8))
          << "angle " << angle << " at offset " << dx << ", " << dy;
    }
  }
}

}  // namespace
