// A screen's background covers the screen on every shape, from 4:3 tablets to screens wider than 21:9
// (a 2560 x 1080 monitor showed a strip of nothing at both sides).
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/layout_blocks.h"
#include "tests/support/engine_fixture.h"

namespace {

class BackdropTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(BackdropTest, CoversTheWholeScreen) {
  const engine::Vec2 screen = GetParam();
  engine::UiSystem::Get();  // the layout pass
  engine::SceneObject& parent = scene.CreateObject("Screen");
  parent.Rect().sizeDelta = screen;
  engine::SceneObject& backdrop = scenes::Backdrop(parent, "Background", "menu_background").Owner();
  Step();
  const engine::Vec2 size = backdrop.Rect().Size();
  EXPECT_GE(size.x, screen.x - 0.5f);
  EXPECT_GE(size.y, screen.y - 0.5f);
  EXPECT_NEAR(size.x / size.y, 2520.0f / 1080.0f, 1e-3f) << "the picture keeps its shape";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BackdropTest,
                         ::testing::Values(engine::Vec2{1440, 1080}, engine::Vec2{1920, 1080}, engine::Vec2{2520, 1080},
                                           engine::Vec2{2560, 1080}, engine::Vec2{3440, 1080}));

}  // namespace
