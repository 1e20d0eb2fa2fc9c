// The Jigsaw game inside the real game scene, played by a finger only: the menu's Jigsaw button, the
// first tile, the pieces dragged home by the demo's solver, the celebration, and the level-complete
// window moving on to level 2 by itself, with the board sliding in again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/jigsaw_solver.h"
#include "game/flow/games_handler.h"
#include "game/flow/scene_controller.h"
#include "game/puzzles/jigsaw/game_manager.h"
#include "game/puzzles/jigsaw/puzzle_object.h"
#include "game/save/save_manager.h"
#include "tests/support/real_game_fixture.h"

namespace {

using engine::SceneObject;

// Runs the solver as the demo player does: a routine of a component of its own.
class Finger : public engine::Component {
 public:
  void Solve(demo::DemoPointer& pointer) {
    StartRoutine([](Finger* self, demo::DemoPointer& p) -> engine::Routine {
      demo::JigsawSolver solver;
      co_await solver.Solve(p, self->stuck);
      self->done = true;
    }(this, pointer));
  }
  std::string stuck;
  bool done = false;
};

class JigsawInGameTest : public testing_support::RealGameFixture {};

TEST_F(JigsawInGameTest, FromTheMenuThroughLevelOneToLevelTwo) {
  StartGame();
  ui::MenuAnimation* menu = WaitForMenu();
  ASSERT_NE(menu, nullptr);
  engine::SceneObject* button = MenuButtonOf(*menu, shell::Jigsaw);
  ASSERT_NE(button, nullptr);
  Step(30);
  Tap(*button);

  ui::LevelScreen* screen = WaitForLevelScreen(shell::Jigsaw);
  ASSERT_NE(screen, nullptr);
  Step(40);
  Tap(screen->levelItems[0]->Owner());
  auto* board = static_cast<puzzles::jigsaw::PuzzleObject*>(nullptr);
  ASSERT_TRUE(StepUntil(
      [&] {
        board = engine.FindObjectOfType<puzzles::jigsaw::PuzzleObject>();
        return board != nullptr;
      },
      4));
  EXPECT_EQ(flow::SceneController::currentGameIndex, shell::Jigsaw);
  EXPECT_EQ(flow::SceneController::currentLevel, 1);
  ASSERT_TRUE(StepUntil([&] { return Count("JigsawBG") > 0; }, 1));

  demo::DemoPointer pointer(Pointer());
  auto& finger = engine.CreateScene("Demo").CreateObject("Finger").AddComponent<Finger>();  // the start-up scene is gone
  finger.Solve(pointer);
  ASSERT_TRUE(StepUntil([&] { return finger.done; }, 30));
  EXPECT_EQ(finger.stuck, "");
  ASSERT_TRUE(StepUntil([&] { return Count("JigsawComplete1") == 1; }, 5));
  EXPECT_EQ(Count("JigsawCorrect1"), 2);
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Jigsaw, 1), 1);

  // The board reports the level; the level-complete window moves on to level 2 by itself.
  ASSERT_TRUE(StepUntil([&] { return flow::SceneController::currentLevel == 2; }, 20));
  auto level = puzzles::jigsaw::GameManager::LevelSO();
  ASSERT_TRUE(level);
  EXPECT_EQ(level->levelNum, 2);
  ASSERT_TRUE(StepUntil([&] { return Count("JigsawStart") == 2; }, 5));
  EXPECT_TRUE(board->Owner().ActiveInHierarchy());
}

}  // namespace
