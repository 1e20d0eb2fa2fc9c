// A window resized in the middle of a Jigsaw level: the board is fitted to the new screen, the pieces
// waiting on their slots follow the slots, nothing is left off-screen, the hand points at the first
// piece's home where it is now, the level still plays home, and the celebration glides to the new centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/canvas.h"
#include "game/flow/scene_controller.h"
#include "game/puzzles/hint.h"
#include "game/puzzles/puzzle_object.h"
#include "game/scenes/jigsaw_view.h"
#include "game/shell/device_controller.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Vec2;

class JigsawResizeTest : public testing_support::UiFixture {
 protected:
  JigsawResizeTest() {
    flow::SceneController::currentGameIndex = shell::Jigsaw;
    flow::SceneController::currentLevel = 1;
    scene.CreateObject("SceneController").AddComponent<flow::SceneController>().SetGameType(shell::Jigsaw);
    scene.CreateObject("DeviceController").AddComponent<shell::DeviceController>();
    engine::SceneObject& canvas = scene.CreateObject("GameCanvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& gameView = canvas.CreateChild("JigsawView");
    gameView.Rect().Stretch();
    view = scenes::BuildJigsawView(gameView, {});
    Step(3);  // the manager's first start: board fitted and initialised
  }
  ~JigsawResizeTest() override { puzzles::Hint::Instance.Reset(); }

  /// Near its slot: no further from it than half its own size (pieces by the edge are pushed on screen).
  static bool NearSlot(const engine::SceneObject& piece, engine::Vec3 slot) {
    const auto c = piece.Rect().WorldCorners();
    const Vec2 size{std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)};
    const engine::Vec3 at = piece.Rect().Position();
    return std::fabs(at.x - slot.x) <= size.x / 2 && std::fabs(at.y - slot.y) <= size.y / 2;
  }
  /// A finger's drag of every piece still in play to its home.
  void DragEveryPieceHome() {
    for (auto& piece : view.pieces) {
      auto home = view.board->piecesTargetPositions.find(piece.Get());
      if (home == view.board->piecesTargetPositions.end()) continue;
      const Vec2 from = piece->Rect().Position().xy();
      const Vec2 to = piece->Owner().Parent()->Rect().WorldMatrix().Apply(home->second);
      Pointer().PressAt(from);
      Step();
      for (int i = 1; i <= 20; ++i) {
        Pointer().MoveTo(Vec2::Lerp(from, to, float(i) / 20));
        Step();
      }
      Pointer().Release();
      Step(10);
    }
  }
  /// Every corner of `o` lies on a screen of `size` pixels.
  static bool OnScreen(const engine::SceneObject& o, Vec2 size) {
    for (Vec2 c : o.Rect().WorldCorners())
      if (c.x < -1 || c.y < -1 || c.x > size.x + 1 || c.y > size.y + 1) return false;
    return true;
  }

  // A fresh preference store: the hand shows as on a first play.
  testing_support::TempDataDir dir;
  scenes::JigsawView view;
};

TEST_F(JigsawResizeTest, TheBoardRefitsAndWaitingPiecesFollowTheirSlotsOntoTheNewScreen) {
  view.manager->StartLevel(1);
  // A resize while the board slides in leaves the pieces home on it (their homes are taken after it).
  RunFor(0.5);
  Pointer().Resize({2560, 1080});
  RunFor(3.9);  // outlines: the pieces are on their way to their slots
  // A resize while the pieces fly to their slots turns the flights to the slots' new places.
  Pointer().Resize({1000, 750});
  Step(2);
  RunFor(1);
  for (std::size_t i = 0; i < view.pieces.size(); ++i) {
    EXPECT_TRUE(NearSlot(view.pieces[i]->Owner(), view.board->shuffledRectList[i]->Rect().Position()))
        << view.pieces[i]->Owner().Name() << " landed by its slot's new place";
    EXPECT_TRUE(OnScreen(view.pieces[i]->Owner(), {1000, 750})) << view.pieces[i]->Owner().Name();
  }
  ASSERT_TRUE(StepUntil([] { return puzzles::Hint::Instance && puzzles::Hint::Instance->Owner().ActiveInHierarchy(); }, 4))
      << "the hand never showed";
  Pointer().Resize({1920, 1080});
  Step(2);
  const float fitted = view.board->Rect().localScale.x;
  struct Case {
    Vec2 window;
    const char* what;
  } cases[] = {{{1440, 1080}, "4:3"}, {{2560, 1080}, "21:9"}, {{1920, 1080}, "16:9 again"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pointer().Resize(c.window);
    Step(2);
    if (c.window.x < 1920) {
      EXPECT_LT(view.board->Rect().localScale.x, fitted) << "a narrower screen, a smaller board";
    }
    if (c.window.x == 1920) {
      EXPECT_FLOAT_EQ(view.board->Rect().localScale.x, fitted) << "back to the first fit";
    }
    EXPECT_TRUE(OnScreen(view.board->Owner(), c.window));
    // The hand points at where the first piece's home is on this screen.
    const auto& first = view.pieces[0];
    const Vec2 firstHome = first->Owner().Parent()->Rect().WorldMatrix().Apply(view.board->piecesTargetPositions.at(first.Get()));
    EXPECT_LT((puzzles::Hint::Instance->Destination().xy() - firstHome).Length(), 0.5);
    for (std::size_t i = 0; i < view.pieces.size(); ++i) {
      const auto& piece = view.pieces[i];
      ASSERT_TRUE(piece->isPuzzleActive);
      EXPECT_TRUE(OnScreen(piece->Owner(), c.window)) << piece->Owner().Name();
      ASSERT_LT(i, view.board->shuffledRectList.size());
      EXPECT_TRUE(NearSlot(piece->Owner(), view.board->shuffledRectList[i]->Rect().Position()))
          << piece->Owner().Name() << " waits by its slot";
    }
  }

  // On the narrow screen the pieces still go home by a finger's drag, and the level completes.
  Pointer().Resize({1440, 1080});
  Step(2);
  DragEveryPieceHome();
  EXPECT_TRUE(view.board->piecesTargetPositions.empty()) << "every piece snapped home";

  // The celebration's glide to the centre, resized on its way, ends on the centre of the new screen.
  ASSERT_TRUE(StepUntil([&] { return view.board->moveCenterTweener.IsPlaying(); }, 3));
  RunFor(0.5);
  Pointer().Resize({2560, 1080});
  RunFor(2);
  const engine::Vec3 centre = view.board->gameCenter->Rect().Position(), at = view.board->Rect().Position();
  EXPECT_NEAR(at.x, centre.x, 1);
  EXPECT_NEAR(at.y, centre.y, 1);
}

}  // namespace
