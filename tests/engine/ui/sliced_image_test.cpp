// A sliced image keeps its sprite's border at its pixel size while the middle stretches: a panel or a
// progress bar can take any size without fattening its frame or squashing its rounded ends.
#include <gtest/gtest.h>

#include "engine/gfx/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::SceneObject;
using testing_support::Near;

class SlicedImageTest : public testing_support::UiFixture {
 protected:
  /// A 30 x 30 sprite: a 10-pixel red border around a green middle.
  static std::shared_ptr<engine::Sprite> Framed() {
    auto t = std::make_shared<engine::Texture>(30, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        const bool edge = x < 10 || x >= 20 || y < 10 || y >= 20;
        t->SetPixel(x, y, edge ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 255, 0, 255});
      }
    t->Apply();
    auto s = engine::Sprite::FromTexture(t);
    s->border = {.left = 10, .bottom = 10, .right = 10, .top = 10};
    return s;
  }

  engine::Image& Place(engine::Image::Type type) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    SceneObject& o = canvas.CreateChild("Panel");
    o.Rect().sizeDelta = {600, 200};  // x 660..1260, y 440..640 on the 1920 x 1080 screen
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = Framed();
    image.type = type;
    Step();
    Capture();
    return image;
  }
};

TEST_F(SlicedImageTest, TheBorderKeepsItsPixelSizeWhileTheMiddleStretches) {
  Place(engine::Image::Type::Sliced);
  EXPECT_TRUE(Near(Pixel(665, 540), {255, 0, 0, 255})) << "left border";
  EXPECT_TRUE(Near(Pixel(680, 540), {0, 255, 0, 255})) << "the middle starts 10 units in";
  EXPECT_TRUE(Near(Pixel(1240, 540), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(Pixel(1255, 540), {255, 0, 0, 255})) << "right border";
  EXPECT_TRUE(Near(Pixel(960, 445), {255, 0, 0, 255})) << "bottom border";
  EXPECT_TRUE(Near(Pixel(960, 460), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(Pixel(960, 635), {255, 0, 0, 255})) << "top border";
}

TEST_F(SlicedImageTest, ASimpleImageStretchesItsBorderWithEverythingElse) {
  Place(engine::Image::Type::Simple);
  EXPECT_TRUE(Near(Pixel(680, 540), {255, 0, 0, 255})) << "a third of the width is border";
  EXPECT_TRUE(Near(Pixel(960, 540), {0, 255, 0, 255}));
}

}  // namespace
