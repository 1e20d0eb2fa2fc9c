// The real game in a real window (under SDL's dummy video driver) taller than it is wide: the game is
// shown in the window's largest landscape area, the level screen's first page fits inside it with the
// next page beside it rather than over it, and its first tile, tapped, starts level 1.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/platform/screen.h"
#include "game/flow/scene_controller.h"
#include "game/shell/base/game_type.h"
#include "game/ui/level_item.h"
#include "game/ui/level_screen.h"
#include "tests/support/real_game_fixture.h"

namespace {

using engine::Vec2;

class NarrowWindowTest : public testing_support::RealGameFixture {
 protected:
  /// A finger's tap on the centre of `o`, through the window's input queue.
  void TapOn(const engine::SceneObject& o) {
    const Vec2 at = Center(o);
    ui.GetWindow().Queue({.type = engine::InputEventType::PointerDown, .position = at,
                          .source = engine::PointerSource::Touch});
    Step(3);
    ui.GetWindow().Queue({.type = engine::InputEventType::PointerUp, .position = at,
                          .source = engine::PointerSource::Touch});
    Step(2);
  }
  /// The corners of `o` on screen: inside [x0, x1] x [0, h] (pixels, one of slack).
  static bool Within(const engine::SceneObject& o, float x0, float x1, float h) {
    for (Vec2 c : o.Rect().WorldCorners())
      if (c.x < x0 - 1 || c.x > x1 + 1 || c.y < -1 || c.y > h + 1) return false;
    return true;
  }
};

TEST_F(NarrowWindowTest, APortraitWindowLetterboxesTheLevelScreenAndItsFirstTileStartsLevelOne) {
  auto opened = engine::sdl::OpenWindow({.width = 600, .height = 900, .accelerated = false});
  ASSERT_TRUE(opened) << "SDL's dummy video driver opens windows";
  ui.UseWindow(std::move(opened->window));
  ui.UseDevice(std::move(opened->device));
  StartGame();
  ui::MenuAnimation* menu = WaitForMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(engine::Screen::Size(), (Vec2{600, 450})) << "the largest 4:3 area of a 600 x 900 window";

  engine::SceneObject* putIn = MenuButtonOf(*menu, shell::PutIn);
  ASSERT_NE(putIn, nullptr);
  TapOn(*putIn);
  ui::LevelScreen* screen = WaitForLevelScreen(shell::PutIn);
  ASSERT_NE(screen, nullptr);
  RunFor(1);
  int shown = 0;
  for (std::size_t i = 0; i < screen->levelItems.size(); ++i) {
    const engine::SceneObject& tile = screen->levelItems[i]->Owner();
    if (!tile.ActiveInHierarchy()) continue;
    if (i < 12) {
      ++shown;
      EXPECT_TRUE(Within(tile, 0, 600, 450)) << "tile " << i + 1 << " is on the screen";
    } else if (i < 24) {
      EXPECT_TRUE(Within(tile, 600, 1e9f, 450)) << "tile " << i + 1 << " waits beside the first page, not over it";
    }
  }
  EXPECT_EQ(shown, 12);

  flow::SceneController::currentLevel = 0;  // so that the level it starts shows
  TapOn(screen->levelItems[0]->Owner());
  EXPECT_TRUE(StepUntil([&] { return !screen->Owner().ActiveInHierarchy(); }, 4)) << "a level took over";
  EXPECT_EQ(flow::SceneController::currentGameIndex, shell::PutIn);
  EXPECT_EQ(flow::SceneController::currentLevel, 1);
}

}  // namespace
