// The Painting game inside the real game scene, by a finger only: the menu's Painting button, the first
// tile, a colour, a stroke that crosses into the next region and colours only its own (read back from
// the screen), the demo's solver painting the rest, the completion sound, Back to the level screen with
// the painting on the first tile, the level opened again with the colours still there, and Next turning
// the page to level 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "game/content/so_painting.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/painting_solver.h"
#include "game/flow/game_handler.h"
#include "game/flow/scene_controller.h"
#include "game/painting/game_manager.h"
#include "game/painting/painting_level.h"
#include "game/painting/pixel_data.h"
#include "game/shell/base/game_type.h"
#include "game/ui/back_control.h"
#include "tests/support/real_game_fixture.h"

namespace {

using engine::Color32;
using engine::Vec2;
using painting::PixelData;

class PaintingFinger : public engine::Component {
 public:
  void Solve(demo::DemoPointer& pointer) {
    StartRoutine([](PaintingFinger* self, demo::DemoPointer& p) -> engine::Routine {
      demo::PaintingSolver solver;
      co_await solver.Solve(p, self->stuck);
      self->done = true;
    }(this, pointer));
  }
  std::string stuck;
  bool done = false;
};

class PaintingInGameTest : public testing_support::RealGameFixture {
 protected:
  painting::GameManager* Manager() { return engine.FindObjectOfType<painting::GameManager>(); }
  bool Running(int level) {
    auto* m = Manager();
    return m && painting::GameManager::LevelNumber() == level && m->_currentPaintingLevel &&
           m->_currentPaintingLevel->IsRunning() && m->btnNext && m->btnNext->ActiveInHierarchy();
  }
  PixelData& Canvas() { return *Manager()->_currentPaintingLevel->_mainPixelData; }
  PixelData& Zones() { return *Manager()->_currentPaintingLevel->_filterPixelData; }
  Vec2 ScreenOf(const PixelData& canvas, float x, float y) {
    const engine::UiRect& r = canvas.Rect();
    const Vec2 size = r.Size();
    return r.LocalToScreen({(x + 0.5f) * size.x / float(canvas.TexureWidth()) - r.pivot.x * size.x,
                            (y + 0.5f) * size.y / float(canvas.TextureHeight()) - r.pivot.y * size.y});
  }
  // A row of the picture where zone A runs for at least 80 pixels and, after an outline, zone B
  // runs for at least 80 more: the stroke goes from the middle of A to the middle of B.
  bool FindBorder(Vec2& inA, Vec2& inB) {
    for (int y = 200; y < 900; y += 9) {
      int x = 100;
      while (x < 900) {
        const Color32 a = Zones().GetPixel(x, y);
        int end = x;
        while (end < 1000 && Zones().GetPixel(end, y) == a) ++end;
        const bool zoneA = a.a > 10 && !(a.r == 0 && a.g == 0 && a.b == 0) && end - x >= 80;
        int next = end;
        while (next < 1000 && Zones().GetPixel(next, y).a > 10 && Zones().GetPixel(next, y).r == 0 &&
               Zones().GetPixel(next, y).g == 0 && Zones().GetPixel(next, y).b == 0)
          ++next;
        const Color32 b = Zones().GetPixel(next, y);
        int endB = next;
        while (endB < 1000 && Zones().GetPixel(endB, y) == b) ++endB;
        if (zoneA && next > end && b.a > 10 && b != a && endB - next >= 80 &&
            PixelData::IsNearWhite(Canvas().GetPixel(next + 40, y))) {
          inA = {float(x + 40), float(y)};
          inB = {float(next + 40), float(y)};
          return true;
        }
        x = std::max(end, x + 1);
      }
    }
    return false;
  }
};

TEST_F(PaintingInGameTest, FromTheMenuPaintADrawingKeepItAndTurnThePage) {
  StartGame();
  ui::MenuAnimation* menu = WaitForMenu();
  ASSERT_TRUE(menu);
  Step(30);
  engine::SceneObject* button = MenuButtonOf(*menu, shell::Painting);
  ASSERT_TRUE(button);
  Tap(*button);
  ui::LevelScreen* screen = WaitForLevelScreen(shell::Painting);
  ASSERT_TRUE(screen);
  Step(20);
  Tap(screen->levelItems[0]->Owner());
  ASSERT_TRUE(StepUntil([&] { return Running(1); }, 8));

  // A colour, then a stroke from one region into the next: only the first is coloured on screen.
  auto* m = Manager();
  Tap(m->colorContainer->colorItems[0]->Owner());
  Vec2 inA, inB;
  ASSERT_TRUE(FindBorder(inA, inB));
  Pointer().PressAt(ScreenOf(Canvas(), inA.x, inA.y), engine::PointerSource::Touch);
  Step();
  for (int i = 1; i <= 6; ++i) {
    Pointer().MoveTo(ScreenOf(Canvas(), inA.x + (inB.x - inA.x) * float(i) / 6, inA.y));
    Step();
  }
  Pointer().Release();
  Step(2);
  Capture();
  const Vec2 a = ScreenOf(Canvas(), inA.x + 10, inA.y), b = ScreenOf(Canvas(), inB.x, inB.y);
  const Color32 chosen = engine::ToColor32(m->colorContainer->colorItems[0]->currentColor);
  EXPECT_TRUE(testing_support::Near(Pixel(int(a.x), int(a.y)), chosen, 6)) << "the region the stroke began in";
  EXPECT_TRUE(testing_support::Near(Pixel(int(b.x), int(b.y)), {255, 255, 255, 255}, 6)) << "the next region stays white";
  EXPECT_GT(Count("Draw3"), 0);

  demo::DemoPointer pointer(Pointer());
  auto& finger = engine.CreateScene("Demo").CreateObject("Finger").AddComponent<PaintingFinger>();
  finger.Solve(pointer);
  ASSERT_TRUE(StepUntil([&] { return finger.done; }, 120));
  EXPECT_EQ(finger.stuck, "");
  EXPECT_EQ(Count("PaintingComplete"), 1);
  const Color32 paintedA = Canvas().GetPixel(int(inA.x) + 10, int(inA.y));

  // Back: the first tile shows the painting.
  auto* handler = engine.FindObjectOfType<flow::PaintingGameHandler>();
  ASSERT_TRUE(handler);
  engine::SceneObject* back = handler->Owner().FindChild("SafeArea/BackButton");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->GetComponent<ui::BackControl>()) << "the device's back key saves too";
  EXPECT_FALSE(handler->Owner().FindChild("SafeArea/SceneBackButton")->ActiveSelf()) << "the view's unsaving back is gone";
  Tap(*back);
  screen = WaitForLevelScreen(shell::Painting);
  ASSERT_TRUE(screen);
  Step(30);
  ui::LevelItem& tile = *screen->levelItems[0];
  EXPECT_TRUE(tile.tempTex) << "the saved painting is the tile's picture";
  auto* record = dynamic_cast<content::SOPainting*>(tile.lastLevel.get());
  ASSERT_TRUE(record && tile.paintingOutline);
  EXPECT_EQ(tile.paintingOutline->sprite, record->linesOnly.Get()) << "the lines alone over it, not the blank drawing";

  // Open it again: the colours are still there.
  Tap(tile.Owner());
  ASSERT_TRUE(StepUntil([&] { return Running(1); }, 8));
  EXPECT_EQ(Canvas().GetPixel(int(inA.x) + 10, int(inA.y)), paintedA);

  // Next turns the page to level 2.
  const int swipes = Count("PageSwipe");
  Tap(*Manager()->btnNext);
  ASSERT_TRUE(StepUntil([&] { return Running(2); }, 8));
  EXPECT_EQ(Count("PageSwipe"), swipes + 1);
  EXPECT_EQ(flow::SceneController::currentLevel, 2);
}

}  // namespace
