// The Mixup game inside the real game scene, played by a finger only: the menu's Mixup button, the
// first tile, the board dropping in, the pieces lighting up and gliding to their places, the hand, the
// demo's solver dropping every piece home, the celebration with a dancing character, and the
// level-complete window moving on to level 2 by itself, with the next board dropping in. On every
// screen shape the waiting pieces stay on screen and clear of the back button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/mixup_solver.h"
#include "game/flow/games_handler.h"
#include "game/flow/scene_controller.h"
#include "game/puzzles/drop_on_pieces/puzzle_object.h"
#include "game/puzzles/puzzle_piece.h"
#include "game/puzzles/hint.h"
#include "game/puzzles/mixup/game_manager.h"
#include "game/save/save_manager.h"
#include "game/ui/complete_level_window.h"
#include "game/ui/level_screen.h"
#include "tests/support/real_game_fixture.h"
#include "tests/support/solver_finger.h"

namespace {

using Board = puzzles::drop_on_pieces::PuzzleObject;

class MixupInGameTest : public testing_support::RealGameFixture {
 protected:
  Board* CurrentBoard() {
    auto* manager = engine.FindObjectOfType<puzzles::mixup::GameManager>();
    return manager ? manager->puzzleObject.Get() : nullptr;
  }
};

TEST_F(MixupInGameTest, FromTheMenuThroughLevelOneToLevelTwoByTouchAlone) {
  StartGame();
  ui::MenuAnimation* menu = WaitForMenu();
  ASSERT_NE(menu, nullptr);
  engine::SceneObject* button = MenuButtonOf(*menu, shell::Merge);
  ASSERT_NE(button, nullptr);
  Step(30);
  Tap(*button);
  ui::LevelScreen* screen = WaitForLevelScreen(shell::Merge);
  ASSERT_NE(screen, nullptr);
  Step(40);
  Tap(screen->levelItems[0]->Owner());
  ASSERT_TRUE(StepUntil([&] { return CurrentBoard() != nullptr; }, 4)) << "no board dropped in";
  EXPECT_EQ(flow::SceneController::currentGameIndex, shell::Merge);
  EXPECT_EQ(flow::SceneController::currentLevel, 1);
  engine::Ref<Board> first = CurrentBoard();
  EXPECT_EQ(first->Owner().Name(), "Board m1");
  ASSERT_TRUE(StepUntil([&] { return Count("MixupStart") == 1; }, 4));
  EXPECT_EQ(Count("MixupBG"), 1);

  demo::DemoPointer pointer(Pointer());
  auto& finger =
      engine.CreateScene("Demo").CreateObject("Finger").AddComponent<testing_support::SolverFinger<demo::MixupSolver>>();
  finger.Solve(pointer);
  ASSERT_TRUE(StepUntil([&] { return puzzles::Hint::Instance && puzzles::Hint::Instance->Owner().ActiveInHierarchy(); }, 6))
      << "the hand never showed";
  ASSERT_TRUE(StepUntil([&] { return finger.done; }, 40));
  EXPECT_EQ(finger.stuck, "");
  EXPECT_EQ(Count("MixupCorrect1"), int(first->pieces.size()));
  ASSERT_TRUE(StepUntil([&] { return Count("MixupCompleted1") == 1; }, 2));
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Merge, 1), 1);
  auto* manager = engine.FindObjectOfType<puzzles::mixup::GameManager>();
  ASSERT_NE(manager, nullptr);
  if (first->clip) {  // the level's spoken name, where the voices are baked
    EXPECT_EQ(manager->audioPlayer->Clip(), first->clip);
    EXPECT_TRUE(manager->audioPlayer->IsPlaying());
  }
  ASSERT_TRUE(StepUntil([&] { return Count("mixup 1") == 1; }, 3));
  ASSERT_FALSE(manager->completeAnimations.empty());
  EXPECT_TRUE(manager->completeAnimations[0]->Owner().ActiveInHierarchy()) << "no character dances";

  // The level-complete window comes after the dance and moves on to level 2 by itself.
  ui::CompleteLevelWindow* window = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        window = engine.FindObjectOfType<ui::CompleteLevelWindow>();
        return window != nullptr;
      },
      10));
  EXPECT_FALSE(manager->completeAnimations[0]->Owner().ActiveInHierarchy()) << "the window covers the dance";
  ASSERT_TRUE(StepUntil([&] { return flow::SceneController::currentLevel == 2; }, 12));
  ASSERT_TRUE(StepUntil([&] { return CurrentBoard() && CurrentBoard()->Owner().Name() == "Board m2"; }, 2));
  EXPECT_FALSE(first) << "the first board is still there";
  ASSERT_TRUE(StepUntil([&] { return Count("MixupStart") == 2; }, 5));
  EXPECT_EQ(Count("mixup22"), 0);

  // Level 2 by the same finger: the other completion sound, the next character, and on to level 3 —
  // the window shown a second time waits its full pause again.
  auto& second =
      engine.CreateScene("Demo2").CreateObject("Finger").AddComponent<testing_support::SolverFinger<demo::MixupSolver>>();
  second.Solve(pointer);
  ASSERT_TRUE(StepUntil([&] { return second.done; }, 40));
  EXPECT_EQ(second.stuck, "");
  ASSERT_TRUE(StepUntil([&] { return Count("mixup22") == 1; }, 3));
  EXPECT_TRUE(manager->completeAnimations[1]->Owner().ActiveInHierarchy());
  ASSERT_TRUE(StepUntil([&] { return flow::SceneController::currentLevel == 3; }, 25)) << "stuck after level 2";
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Merge, 2), 1);
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Merge, 3), 0);
}

class MixupLayoutTest : public MixupInGameTest, public ::testing::WithParamInterface<const char*> {};

// Every waiting piece lies inside the safe area and at least 40 units from the back button.
TEST_P(MixupLayoutTest, WaitingPiecesStayOnScreenAndClearOfTheBackButton) {
  if (*GetParam()) {
    ASSERT_TRUE(engine::Screen::SimulateDevice(GetParam()));
  }
  StartGame();
  ASSERT_NE(WaitForMenu(), nullptr);
  auto* games = engine.FindObjectOfType<flow::GamesHandler>();
  ASSERT_NE(games, nullptr);
  const float scale = engine.FindObjectOfType<engine::Canvas>()->ScaleFactor();
  for (int level : {3, 13, 18}) {
    SCOPED_TRACE("level " + std::to_string(level));
    games->ShowGame(shell::Merge, level);
    ASSERT_TRUE(StepUntil(
        [&] {
          Board* b = CurrentBoard();
          if (!b || b->Owner().Name() != "Board m" + std::to_string(level)) return false;
          for (auto& p : b->pieces)
            if (!p->isPuzzleActive) return false;
          return true;
        },
        8));
    RunFor(0.3);
    auto* back = engine.Find("MixupView") ? engine.Find("MixupView")->FindChild("SafeArea/BackButton") : nullptr;
    ASSERT_NE(back, nullptr);
    auto bc = back->Rect().WorldCorners();
    const engine::Rect safe = engine::Screen::SafeArea();
    for (auto& p : CurrentBoard()->pieces) {
      auto c = p->Rect().WorldCorners();
      float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
      for (const engine::Vec2& v : c) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
      }
      const std::string name = p->Owner().Name();
      EXPECT_GE(minX, safe.x - 1) << name;
      EXPECT_LE(maxX, safe.x + safe.width + 1) << name;
      EXPECT_GE(minY, safe.y - 1) << name;
      EXPECT_LE(maxY, safe.y + safe.height + 1) << name;
      // Apart by 40 units along one axis at least.
      const float gapX = std::max(bc[0].x - maxX, minX - bc[2].x) / scale;
      const float gapY = std::max(bc[0].y - maxY, minY - bc[2].y) / scale;
      EXPECT_GE(std::max(gapX, gapY), 40) << name << " is too close to the back button";
      // Big enough for a small finger and to be recognised.
      EXPECT_GE(std::max(maxX - minX, maxY - minY) / scale, 120) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MixupLayoutTest,
                         ::testing::Values("", "phone", "tablet", "iPhoneX", "iPhoneXsMax", "Pixel3XL_LSL",
                                           "Pixel3XL_LSR"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "desktop"); });

}  // namespace
