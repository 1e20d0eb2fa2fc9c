// The real game in a shown window that keeps its picture (drawn exactly on the CPU, as a driver's scissor
// clips exactly): a frame that changes in parts redraws only
// those parts, and after many such frames the screen holds exactly what a full redraw draws — on the
// idle menu (drifting clouds, wobbling buttons), through the opening of a Jigsaw level and its
// celebration, whose still parts come from layers.
#include <gtest/gtest.h>

#include <memory>

#include "game/demo/jigsaw_solver.h"
#include "game/puzzles/jigsaw/game_manager.h"
#include "game/shell/base/game_type.h"
#include "tests/support/kept_picture_device.h"
#include "tests/support/real_game_fixture.h"
#include "tests/support/shown_null_window.h"
#include "tests/support/solver_finger.h"

namespace {

using testing_support::FirstDifference;
using testing_support::LargestDifference;


class PartialRedrawTest : public testing_support::RealGameFixture {
 protected:
  /// Steps `frames` frames; returns how many presented frames redrew only parts of the screen.
  int PartialFramesOver(int frames) {
    const engine::Vec2 size = ui.Device().OutputSize();
    int partial = 0;
    for (int i = 0; i < frames; ++i) {
      const int before = ui.FramesPresented();
      Step();
      if (ui.FramesPresented() > before && ui.GetRenderer().PixelsSent() < int(size.x * size.y)) ++partial;
    }
    return partial;
  }
  /// Starts the game and, once the menu is up, shows it in a window of `size` on the exact CPU device
  /// that keeps its picture, its entry settled; null when the menu never came.
  ui::MenuAnimation* MenuOnTheExactDevice(engine::Vec2 size) {
    StartGame();
    ui::MenuAnimation* menu = WaitForMenu();
    if (!menu) return nullptr;
    ui.UseWindow(std::make_unique<testing_support::ShownNullWindow>(size));
    ui.UseDevice(std::make_unique<testing_support::KeptPictureDevice>(size));
    Step(60);
    return menu;
  }
  /// What is on screen equals the frame it shows drawn in full.
  void ExpectShownIsFullRedraw(const char* when) {
    auto shownPixels = ui.Device().ReadPixels();
    ASSERT_TRUE(ui.GetRenderer().RedrawSentInFull());
    auto full = ui.Device().ReadPixels();
    ASSERT_TRUE(shownPixels && full);
    EXPECT_EQ(FirstDifference(*shownPixels, *full), "") << when << ": the picture redrawn in parts differs";
  }
};

TEST_F(PartialRedrawTest, TheMenuAndALevelRedrawnInPartsShowExactlyAFullRedraw) {
  // A small output: the exact CPU device is slow.
  ui::MenuAnimation* menu = MenuOnTheExactDevice({640, 360});
  ASSERT_TRUE(menu);
  for (int round = 0; round < 3; ++round) {
    // At a third of the size the clouds move a pixel in about seven frames: drawn a pixel at a time.
    EXPECT_GE(PartialFramesOver(40), 4) << "the idle menu redraws only what moved a pixel";
    ExpectShownIsFullRedraw("the idle menu");
  }

  engine::SceneObject* button = MenuButtonOf(*menu, shell::Jigsaw);
  ASSERT_TRUE(button);
  Tap(*button);
  ui::LevelScreen* screen = WaitForLevelScreen(shell::Jigsaw);
  ASSERT_TRUE(screen);
  Step(60);
  ExpectShownIsFullRedraw("the level screen");
  Tap(screen->levelItems[0]->Owner());
  // The tile's zoom, the level's pieces flying out, the pieces settling.
  int partial = 0;
  for (int round = 0; round < 6; ++round) {
    partial += PartialFramesOver(40);
    ExpectShownIsFullRedraw("the level opening");
  }
  EXPECT_GT(partial, 0) << "pieces moving over a still board redraw only where they move";

  // A piece picked up from its start slot grows its glow (a draw more) and follows the finger.
  auto* manager = engine.FindObjectOfType<puzzles::jigsaw::GameManager>();
  ASSERT_TRUE(manager && !manager->piecePositions.empty() && manager->piecePositions[0]);
  const engine::Vec2 from = Center(*manager->piecePositions[0]);
  Pointer().PressAt(from, engine::PointerSource::Touch);
  int pickedPartial = PartialFramesOver(10);
  for (int i = 1; i <= 10; ++i) {
    Pointer().MoveTo({from.x + 6.f * float(i), from.y + 3.f * float(i)});
    pickedPartial += PartialFramesOver(1);
  }
  ExpectShownIsFullRedraw("a piece carried");
  Pointer().Release();
  pickedPartial += PartialFramesOver(60);
  ExpectShownIsFullRedraw("a piece let go");
  EXPECT_GT(pickedPartial, 0) << "a piece carried over the board redraws only round it";
}

TEST_F(PartialRedrawTest, ALevelsCelebrationDrawnFromLayersShowsWhatAFullRedrawShows) {
  // Smaller still: the celebration redraws most of the screen every frame.
  ui::MenuAnimation* menu = MenuOnTheExactDevice({320, 180});
  ASSERT_TRUE(menu);
  ui::LevelScreen* screen = OpenLevelScreen(*menu, shell::Jigsaw);
  ASSERT_TRUE(screen);
  Tap(screen->levelItems[0]->Owner());
  // The demo's finger drags every piece home; the finished board starts the celebration: the rays, the
  // turning burst, the stars.
  puzzles::jigsaw::GameManager* manager = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (manager = engine.FindObjectOfType<puzzles::jigsaw::GameManager>()); }, 3));
  ASSERT_TRUE(manager->completeLevelBg);
  demo::DemoPointer pointer(Pointer());
  auto& finger = engine.CreateScene("Demo").CreateObject("Finger").AddComponent<
      testing_support::SolverFinger<demo::JigsawSolver>>();
  finger.Solve(pointer);
  ASSERT_TRUE(StepUntil([&] { return finger.done; }, 30));
  EXPECT_EQ(finger.stuck, "");
  ASSERT_TRUE(StepUntil([&] { return manager->completeLevelBg->Owner().ActiveInHierarchy(); }, 3));
  int fromBottom = 0, fromTop = 0;
  for (int frame = 0; frame < 270; ++frame) {
    Step();
    fromBottom += ui.GetRenderer().CallsFromLayers(0) > 0;
    fromTop += ui.GetRenderer().CallsFromLayers(1) > 0;
    // Now and then: in between, each frame is drawn over what the ones before it left.
    if (frame % 45 == 44) {
      auto shown = ui.Device().ReadPixels();
      ASSERT_TRUE(ui.GetRenderer().RedrawSentInFull());
      auto full = ui.Device().ReadPixels();
      ASSERT_TRUE(shown && full);
      // The top layer, composed on transparent, rounds a see-through pixel once more than drawn directly.
      EXPECT_LE(LargestDifference(*shown, *full), 2) << "frame " << frame << " of the celebration";
    }
  }
  EXPECT_GT(fromBottom, 60) << "the still backdrop and rays come from the bottom layer";
  EXPECT_GT(fromTop, 60) << "the still board comes from the top layer";
}

}  // namespace
