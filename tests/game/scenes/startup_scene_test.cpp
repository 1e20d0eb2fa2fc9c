// The start-up scene as the program builds it: the first frame already shows the loading screen, and at
// the hand-over the loading screen turns into the menu — the meadow still covers the whole screen and
// fades, the bar goes first, the one logo flies into the menu's logo — and its pictures leave memory after.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/flow/initial_loading_manager.h"
#include "tests/support/real_game_fixture.h"

namespace {

using engine::SceneObject;

class StartupSceneTest : public testing_support::RealGameFixture {
 protected:
  static engine::Rect WorldRect(const SceneObject& o) {
    const auto c = o.Rect().WorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
};

TEST_F(StartupSceneTest, TheFirstFrameShowsTheLoadingScreen) {
  StartGame();
  Step();
  Capture();
  auto* manager = engine.FindObjectOfType<flow::InitialLoadingManager>();
  ASSERT_TRUE(manager && manager->initialLoadingCanvasObject);
  SceneObject* background = manager->initialLoadingCanvasObject->FindChild("Fading/Background");
  ASSERT_NE(background, nullptr);
  auto* image = background->GetComponent<engine::Image>();
  ASSERT_TRUE(image && image->sprite && image->sprite->texture);
  // A corner of the screen shows the meadow's own corner pixel (the backdrop is centred, 2520 wide).
  const engine::Texture& meadow = *image->sprite->texture;
  const engine::Color32 expected = meadow.GetPixel((meadow.Width() - 1920) / 2 + 5, 5);
  EXPECT_TRUE(testing_support::Near(Pixel(5, 5), expected, 6));
  EXPECT_GT(int(Pixel(5, 5).r) + Pixel(5, 5).g + Pixel(5, 5).b, 200) << "not a black frame";
}

TEST_F(StartupSceneTest, TheLoadingScreenTurnsIntoTheMenuWithOneLogo) {
  StartGame();
  auto* manager = engine.FindObjectOfType<flow::InitialLoadingManager>();
  ASSERT_NE(manager, nullptr);
  SceneObject* loadingLogo = manager->loadingLogo.Get();
  SceneObject* menuLogo = manager->menuLogo.Get();
  ASSERT_TRUE(loadingLogo && menuLogo);
  std::weak_ptr<engine::Texture> meadow =
      manager->initialLoadingCanvasObject->FindChild("Fading/Background")->GetComponent<engine::Image>()->sprite->texture;
  Step();
  Capture();
  const engine::Color32 corner = Pixel(5, 5);

  // The hand-over: the loading canvas is under the game's canvas.
  ASSERT_TRUE(StepUntil(
      [&] {
        SceneObject* canvas = manager->initialLoadingCanvasObject.Get();
        return canvas && canvas->Parent() && canvas->Parent()->Name() == "GameCanvas";
      },
      4));
  Capture();
  EXPECT_TRUE(testing_support::Near(Pixel(5, 5), corner, 12)) << "the meadow still covers the whole screen";
  EXPECT_FALSE(menuLogo->GetComponent<engine::Image>()->Enabled()) << "one logo on screen while it flies";

  RunFor(flow::InitialLoadingManager::kBarFadeDuration + 0.05);
  EXPECT_EQ(manager->barGroup->alpha, 0) << "the bar is gone before the menu shows through";
  EXPECT_GT(manager->canvasGroup->alpha, 0.3f) << "while the meadow is still fading";

  RunFor(flow::InitialLoadingManager::kLogoFlightDuration);
  const engine::Rect landed = WorldRect(*loadingLogo), menu = WorldRect(*menuLogo);
  EXPECT_NEAR(landed.x, menu.x, 0.5f);
  EXPECT_NEAR(landed.y, menu.y, 0.5f);
  EXPECT_NEAR(landed.width, menu.width, 0.5f);
  EXPECT_NEAR(landed.height, menu.height, 0.5f);
  EXPECT_TRUE(menuLogo->GetComponent<engine::Image>()->Enabled());

  ASSERT_NE(WaitForMenu(), nullptr);
  Step();
  EXPECT_TRUE(menuLogo->GetComponent<engine::Image>()->Enabled());
  EXPECT_TRUE(meadow.expired()) << "the loading screen's meadow leaves memory with its canvas";
}

}  // namespace
