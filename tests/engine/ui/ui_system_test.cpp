// The UI system's frame phases, the device back button, headless drawing on demand, and material
// effects drawn in place of their sources, and the screen-changed event.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/frame_loop.h"
#include "engine/ui/image.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Color32;
using testing_support::Near;

/// Draws a solid blue picture reaching `padding` source pixels past the source, and counts its runs.
class BlueGlow : public engine::MaterialEffect {
 public:
  explicit BlueGlow(float padding) : padding_(padding) {}
  engine::EffectOutput Render(const engine::Texture&, engine::Rect source, const engine::Material&) const override {
    ++runs;
    // A 10 x 10 source with padding 2 gives 14 x 14 blue pixels inside an 18 x 18 texture.
    int w = int(source.width + 2 * padding_), h = int(source.height + 2 * padding_);
    // Yellow would show up in the picture if the whole texture were drawn instead of the returned
    // rectangle, which starts at (2, 2) and leaves the frame out.
    auto out = std::make_shared<engine::Texture>(w + 4, h + 4, Color32{255, 255, 0, 255});  // a yellow frame unused
    for (int y = 2; y < h + 2; ++y)
      for (int x = 2; x < w + 2; ++x) out->SetPixel(x, y, {0, 0, 255, 255});
    out->Apply();
    return {out, {2, 2, float(w), float(h)}, padding_};
  }
  // Render is const, so the counter has to be mutable.
  mutable int runs = 0;

 private:
  float padding_;
};

class UiSystemTest : public testing_support::UiFixture {
 protected:
  UiSystemTest() : canvas(scene.CreateObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
    // Opaque black gives the pixels outside the image a known colour to compare with.
    ui.clearColor = {0, 0, 0, 1};
  }
  engine::SceneObject& canvas;
};

TEST_F(UiSystemTest, MaterialEffectOutputIsDrawnGrownByItsPaddingAndCachedByVersion) {
  auto texture = std::make_shared<engine::Texture>(10, 10, Color32{255, 0, 0, 255});
  engine::SceneObject& o = canvas.CreateChild("Piece");
  o.Rect().sizeDelta = {100, 100};  // 10 layout units per source pixel
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = engine::Sprite::FromTexture(texture);
  auto effect = std::make_shared<BlueGlow>(2);
  image.material = std::make_shared<engine::Material>("Glow", effect);
  Step();
  Capture();
  EXPECT_TRUE(Near(Pixel(960, 540), {0, 0, 255, 255})) << "the effect's output replaces the red source";
  // The image reaches 50 units from its centre and the padding adds 2 x 10, so the blue ends 70
  // units out: 65 is inside and 75 outside.
  EXPECT_TRUE(Near(Pixel(960 + 65, 540), {0, 0, 255, 255})) << "2 source pixels of padding reach 20 units out";
  EXPECT_TRUE(Near(Pixel(960 + 75, 540), {0, 0, 0, 255}));
  // The corner shows that the padding grows both axes.
  EXPECT_TRUE(Near(Pixel(960 - 65, 540 - 65), {0, 0, 255, 255}));
  EXPECT_EQ(effect->runs, 1);

  Capture();
  EXPECT_EQ(effect->runs, 1) << "nothing changed: the cached output is drawn";
  // BlueGlow ignores the material's values, so its pixels stay the same; only the run count can
  // tell that the change was noticed.
  image.material->SetFloat("_TouchAlpha", 0.5f);
  Capture();
  EXPECT_EQ(effect->runs, 2) << "a changed material value renders again";
  texture->SetPixel(0, 0, {1, 2, 3, 255});
  texture->Apply();
  Capture();
  EXPECT_EQ(effect->runs, 3) << "a changed source renders again";
  // Only the image lets go of its material. The centre is read because pixel (0, 0) of the source
  // is no longer red.
  image.material.reset();
  Capture();
  EXPECT_TRUE(Near(Pixel(960, 540), {255, 0, 0, 255})) << "without the material the source is drawn";
}

TEST_F(UiSystemTest, HeadlessFramesAreDrawnOnlyWhenAPictureIsAskedFor) {
  // A folder of its own: the same program may run beside itself under other seeds.
  testing_support::TempFolder shots("frame-loop");
  const std::filesystem::path dir = shots.Path() / "frames";
  int frames = engine::FrameLoop::Run(engine, {.frames = 600, .screenshotDir = dir});
  EXPECT_EQ(frames, 600);
  // 600 frames of 1/60 s make 10 s; the tolerance is there for rounding in the sum.
  EXPECT_NEAR(engine::Time::GameTime(), 10.0, 1e-6) << "each headless frame is exactly 1/60 s";
  EXPECT_EQ(ui.FramesDrawn(), 1) << "only the screenshot was drawn";
  // The file is named after the last frame run.
  EXPECT_TRUE(std::filesystem::exists(dir / "frame_600.png"));
}

TEST_F(UiSystemTest, EscapeIsTheBackButtonAndTheScreenFollowsTheWindow) {
  int backs = 0;
  ui.BackPressed.AddListener([&] { ++backs; });
  Pointer().PressBack();
  Step();
  EXPECT_EQ(backs, 1);
  Pointer().Resize({1280, 960});
  Step();
  EXPECT_EQ(engine::Screen::Size(), (engine::Vec2{1280, 960}));
  EXPECT_EQ(engine.ScreenSize(), (engine::Vec2{1280, 960}));
  EXPECT_EQ(ui.Device().OutputSize(), (engine::Vec2{1280, 960}));
  // The scale follows the height: 960 / 1080 is about 0.89, where the width would give 1280 /
  // 1920, about 0.67. The canvas therefore stays 1080 layout units high.
  EXPECT_FLOAT_EQ(canvas.GetComponent<engine::Canvas>()->ScaleFactor(), 960.0f / 1080);
  EXPECT_FLOAT_EQ(canvas.Rect().Size().y, 1080);
}

}  // namespace

namespace {

TEST_F(UiSystemTest, ScreenChangedIsRaisedOnceForEachResizeNewSafeAreaOrTurn) {
  engine::SceneObject& watcher = canvas.CreateChild("Watcher");
  auto& owner = watcher.AddComponent<engine::Image>();  // any component owns the listener
  int changes = 0;
  engine::UiSystem::OnScreenChanged(owner, [&] { ++changes; });
  // Frames pass before the first change, so a report of the starting screen would be caught here
  // and not be mistaken for the resize.
  Step(2);
  EXPECT_EQ(changes, 0) << "the screen the UI started on is no change";
  // The cases build on each other: the safe area spans x 100 to 1340 and fits the 1440-wide screen
  // set by the resize, and the turn leaves that size alone.
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"a resize", [&] { Pointer().Resize({1440, 1080}); }},
      {"a new safe area", [&] { engine::Screen::SetSafeArea(engine::Rect{100, 0, 1240, 1080}); }},
      {"a turn at the same size", [&] { engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeRight); }},
  };
  int expected = 0;
  for (const Case& c : cases) {
    c.change();
    Step();
    // `expected` rises once for each case, so a missed or doubled report fails at the case that
    // caused it.
    EXPECT_EQ(changes, ++expected) << c.what << " is seen in the next frame";
    Step(3);
    EXPECT_EQ(changes, expected) << c.what << " is reported once";
  }
  watcher.SetActive(false);
  Pointer().Resize({1920, 1080});
  Step();
  EXPECT_EQ(changes, expected) << "an inactive owner is not called";
  // The watcher is made active again before it is destroyed; otherwise the silence at the end
  // could come from its being inactive.
  watcher.SetActive(true);
  watcher.Destroy();
  Step();
  // The size must differ from the 1920 x 1080 set just before, or there would be no change to
  // report.
  Pointer().Resize({1280, 960});
  Step();
  EXPECT_EQ(changes, expected) << "the listener ends with its owner";
}

}  // namespace
