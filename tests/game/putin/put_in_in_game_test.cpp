// The Put-in game inside the real game scene, played by a finger only: the menu's Put-in button, level
// 15 on the level screen's second page, the targets and the object with the hand showing the move, the
// demo's drags (over a wrong target first, then onto its own, which takes it in mid-drag), three turns,
// the celebration, the level-complete window and level 16.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/ui/input.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/putin_solver.h"
#include "game/flow/games_handler.h"
#include "game/flow/scene_controller.h"
#include "game/putin/put_in_board.h"
#include "game/putin/put_in_move_object.h"
#include "game/putin/put_in_target.h"
#include "game/save/save_manager.h"
#include "game/ui/complete_level_window.h"
#include "game/ui/level_page_scroller.h"
#include "tests/support/real_game_fixture.h"

namespace {

// Runs the solver as the demo player does: a routine of a component of its own.
class Finger : public engine::Component {
 public:
  void Solve(demo::DemoPointer& pointer) {
    StartRoutine([](Finger* self, demo::DemoPointer& p) -> engine::Routine {
      demo::PutInSolver solver;
      co_await solver.Solve(p, self->stuck);
      self->done = true;
    }(this, pointer));
  }
  std::string stuck;
  bool done = false;
};

class PutInInGameTest : public testing_support::RealGameFixture {};

TEST_F(PutInInGameTest, FromTheMenuThroughLevelFifteenToLevelSixteen) {
  StartGame();
  ui::MenuAnimation* menu = WaitForMenu();
  ASSERT_NE(menu, nullptr);
  engine::SceneObject* button = MenuButtonOf(*menu, shell::PutIn);
  ASSERT_NE(button, nullptr);
  Step(30);
  Tap(*button);
  ui::LevelScreen* screen = WaitForLevelScreen(shell::PutIn);
  ASSERT_NE(screen, nullptr);
  Step(30);
  Swipe({1500, 540}, {500, 540});
  ASSERT_TRUE(StepUntil([&] { return screen->pageScroller->CurrentPage() == 1; }, 2));
  Step(40);
  Tap(screen->levelItems[14]->Owner());

  putin::PutInBoard* board = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        board = engine.FindObjectOfType<putin::PutInBoard>();
        return board != nullptr;
      },
      4));
  EXPECT_EQ(flow::SceneController::currentLevel, 15);
  // The targets drop in, then the object comes up and the hand shows the move.
  ASSERT_TRUE(StepUntil([&] { return Count("MatchemShow") == 1; }, 4));
  for (auto& target : board->targets) EXPECT_TRUE(target->image->Enabled());
  ASSERT_TRUE(StepUntil([&] { return board->moveObject->Touchable(); }, 2));
  ASSERT_NE(board->Hand(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return board->Hand()->myImage && board->Hand()->myImage->Enabled(); }, 1));
  EXPECT_TRUE(board->Hand()->Owner().ActiveInHierarchy());

  int puts = 0;
  bool heldAtFirstPut = false;
  board->OnPut.AddListener(*board, [&] {
    if (++puts == 1) heldAtFirstPut = engine::Input::GetMouseButton(0);
  });
  demo::DemoPointer pointer(Pointer());
  auto& finger = engine.CreateScene("Demo").CreateObject("Finger").AddComponent<Finger>();
  finger.Solve(pointer);
  // The first turn goes over a wrong target and rests there: one wobble and one sound.
  ASSERT_TRUE(StepUntil([&] { return Count("MatchemInCorrect1") == 1; }, 4));
  Step(20);
  EXPECT_EQ(Count("MatchemInCorrect1") + Count("MatchemInCorrect2"), 1) << "one reaction while it stays";
  EXPECT_EQ(puts, 0);
  // It goes in while the finger still holds it.
  ASSERT_TRUE(StepUntil([&] { return puts == 1; }, 3));
  EXPECT_TRUE(heldAtFirstPut) << "the put came during the drag";

  ASSERT_TRUE(StepUntil([&] { return finger.done; }, 20));
  EXPECT_EQ(finger.stuck, "");
  EXPECT_EQ(puts, 3);
  EXPECT_EQ(Count("MatchemCorrect1"), 3);
  ASSERT_TRUE(StepUntil([&] { return Count("MatchemComplete1") == 1; }, 3));
  EXPECT_TRUE(board->completeLevelAnimator->ActiveInHierarchy());
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::PutIn, 15), 1);

  // The level-complete window, then level 16 by itself.
  ui::CompleteLevelWindow* window = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        window = engine.FindObjectOfType<ui::CompleteLevelWindow>();
        return window && window->Owner().ActiveInHierarchy();
      },
      5));
  EXPECT_FALSE(board->completeLevelAnimator->ActiveInHierarchy()) << "the window's stars take the game's place";
  ASSERT_TRUE(StepUntil([&] { return flow::SceneController::currentLevel == 16; }, 20));
  ASSERT_TRUE(StepUntil([&] { return Count("MatchemShow") == 4; }, 6)) << "level 16's first object";

  // Level 16 plays through too, and its level-complete window moves on again (a second showing of the
  // window is not closed by what the first one left behind).
  auto& finger2 = engine.FindScene("Demo")->CreateObject("Finger2").AddComponent<Finger>();
  finger2.Solve(pointer);
  ASSERT_TRUE(StepUntil([&] { return finger2.done; }, 25));
  EXPECT_EQ(finger2.stuck, "");
  ASSERT_TRUE(StepUntil([&] { return flow::SceneController::currentLevel == 17; }, 20));
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::PutIn, 16), 1);
  EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
