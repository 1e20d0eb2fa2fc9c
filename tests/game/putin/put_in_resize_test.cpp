// The screen changed in the middle of a Put-in level (a resized window, a phone with a notch, a tablet,
// a safe area of its own): the board takes the spacing of the new shape, an object waiting where it
// rose goes to the start place's new spot, a filled target stays filled, the object in the child's hand
// stays under the finger, everything lies inside the safe area, the hand points at where the target is
// now, and the level is still completed by a finger alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/input.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/putin_solver.h"
#include "game/flow/scene_controller.h"
#include "game/putin/game_manager.h"
#include "game/putin/put_in_board.h"
#include "game/putin/put_in_move_object.h"
#include "game/putin/put_in_target.h"
#include "game/puzzles/hint.h"
#include "game/save/save_manager.h"
#include "tests/support/real_game_fixture.h"
#include "tests/support/screen_shapes.h"
#include "tests/support/solver_finger.h"

namespace {

using testing_support::InsideSafeArea;
using testing_support::WindowShape;
using engine::Vec2;

class PutInResizeTest : public testing_support::RealGameFixture {
 protected:
  static constexpr int kLevel = 4;

  /// A finger presses the object and carries it in small steps until its centre is at `to`, still pressed.
  void Carry(putin::PutInMoveObject& object, Vec2 to) {
    const Vec2 from = object.Rect().Position().xy();
    Pointer().PressAt(from);
    Step();
    for (int i = 1; i <= 30; ++i) {
      Pointer().MoveTo(Vec2::Lerp(from, to, float(i) / 30));
      Step();
    }
  }
  /// The spacing a level started on this screen gets.
  void ExpectSpacingOfThisScreen(const putin::GameManager& manager) {
    const auto [column, row] =
        putin::GameManager::SpacingFor(float(engine::Screen::Width()), float(engine::Screen::Height()));
    EXPECT_EQ(manager.verticalLayoutGroup->spacing, column);
    EXPECT_EQ(manager.topHorizontalLayoutGroup->spacing, row);
  }
  void ExpectTargetsInsideSafeArea(const putin::PutInBoard& board) {
    for (auto& target : board.targets) EXPECT_TRUE(InsideSafeArea(target->Owner())) << "a target left the safe area";
  }
};

TEST_F(PutInResizeTest, ALevelCarriedAcrossScreensKeepsTheChildsProgressAndStillCompletes) {
  StartGame();
  ASSERT_NE(WaitForMenu(), nullptr);
  engine.FindObjectOfType<flow::SceneController>()->LoadLevel(shell::PutIn, kLevel);
  putin::PutInBoard* board = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        board = engine.FindObjectOfType<putin::PutInBoard>();
        return board && board->moveObject->Touchable();
      },
      8));
  auto* manager = engine.FindObjectOfType<putin::GameManager>();
  ASSERT_NE(manager, nullptr);
  putin::PutInMoveObject& object = *board->moveObject;
  puzzles::Hint* hand = board->Hand();
  ASSERT_TRUE(StepUntil([&] { return hand->myImage && hand->myImage->Enabled(); }, 2)) << "the hand never showed";
  RunFor(0.5);

  // A 4:3 window: another spacing row. The object waits on the start place's new spot; the hand, resized
  // on its way, goes to where the target is now.
  const Vec2 targetBefore = board->CurrentTarget()->Rect().Position().xy();
  WindowShape({1440, 1080})(Pointer());
  Step(2);
  ExpectSpacingOfThisScreen(*manager);
  const Vec2 targetNow = board->CurrentTarget()->Rect().Position().xy();
  ASSERT_GT((targetNow - targetBefore).Length(), 50) << "the resize should move the target";
  EXPECT_LT((object.Rect().Position().xy() - object.startPlace->Rect().Position().xy()).Length(), 1)
      << "the object is not where it rises to on this screen";
  EXPECT_LT((hand->Destination().xy() - targetNow).Length(), 0.5);
  EXPECT_TRUE(StepUntil([&] { return (hand->Rect().Position().xy() - targetNow).Length() < 2; }, 3))
      << "the hand never reached the target's new place";

  // One object in, the next one held by the finger in the upper left, inside every safe area below.
  engine::Ref<putin::PutInTarget> filled = board->CurrentTarget();
  Carry(object, filled->Rect().Position().xy());
  Pointer().Release();
  ASSERT_TRUE(filled->IsComplete() || StepUntil([&] { return filled->IsComplete(); }, 2)) << "the put never came";
  ASSERT_TRUE(StepUntil([&] { return object.Touchable(); }, 3));
  Carry(object, {450, 760});
  ASSERT_TRUE(object.isDrag);
  const Vec2 holdAt = engine::Input::MousePosition();
  const Vec2 grip = holdAt - object.Rect().Position().xy();

  for (const testing_support::ScreenShape& s : testing_support::ScreensOfEveryShape()) {
    SCOPED_TRACE(s.what);
    s.apply(Pointer());
    Step(2);
    ExpectSpacingOfThisScreen(*manager);
    EXPECT_TRUE(filled->IsComplete()) << "the filled target stays filled";
    ExpectTargetsInsideSafeArea(*board);
    EXPECT_TRUE(object.isDrag);
    EXPECT_LT((object.Rect().Position().xy() - (holdAt - grip)).Length(), 1.5) << "the object left the finger";
    EXPECT_TRUE(InsideSafeArea(object.Owner()));
  }

  // Let go where it does not belong, it stays there, on the screen, through one more change.
  Pointer().Release();
  Step(5);
  WindowShape({1920, 1080}, engine::Rect{0, 60, 1920, 1020})(Pointer());
  Step(2);
  EXPECT_TRUE(InsideSafeArea(object.Owner()));
  ExpectTargetsInsideSafeArea(*board);

  // The rest of the level by a finger alone (the demo's), the window resized once more under it: it
  // tries again where the target is now, as a child would.
  demo::DemoPointer pointer(Pointer());
  auto& finger =
      engine.CreateScene("Demo").CreateObject("Finger").AddComponent<testing_support::SolverFinger<demo::PutInSolver>>();
  finger.Solve(pointer);
  ASSERT_TRUE(StepUntil([&] { return engine::Input::GetMouseButton(0); }, 5)) << "the demo never took the object";
  RunFor(0.3);
  WindowShape({2560, 1080})(Pointer());
  ASSERT_TRUE(StepUntil([&] { return finger.done; }, 30));
  EXPECT_EQ(finger.stuck, "");
  EXPECT_EQ(Count("MatchemCorrect1"), 3);
  ASSERT_TRUE(StepUntil([&] { return save::SaveManager::NumberOfCompletes(shell::PutIn, kLevel) == 1; }, 3))
      << "the level never completed";
}

}  // namespace
