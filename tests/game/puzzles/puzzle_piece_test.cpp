// The puzzle piece on its own: the punch before the start move, the named operations animations run,
// and a derived piece's independent flight that a drag leaves running.
#include "game/puzzles/puzzle_piece.h"

#include <gtest/gtest.h>

#include "engine/motion/tween.h"
#include "engine/ui/canvas.h"
#include "game/flow/scene_controller.h"
#include "tests/support/ui_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using puzzles::PuzzlePiece;

/// A piece whose flight is a tween of its own, as the Jigsaw piece's is.
class FlyingPiece : public PuzzlePiece {
 public:
  void StartMove() override {
    engine::Tween::KillTarget(Owner());
    engine::Tween::Move(Rect(), {.to = movePosition, .duration = 2, .ease = engine::Ease::Linear, .independent = true});
  }
};

class PuzzlePieceTest : public testing_support::UiFixture {
 protected:
  PuzzlePieceTest() : canvas(scene.CreateObject("Canvas")) {
    canvas.AddComponent<engine::Canvas>();
    // Starting the flow controller makes drags start at the first pixel, as in the game.
    scene.CreateObject("SceneController").AddComponent<flow::SceneController>();
    bg = &canvas.CreateChild("Background");
  }
  template <class T = PuzzlePiece>
  T& MakePiece(Vec3 world) {
    engine::SceneObject& o = canvas.CreateChild("Piece");
    o.Rect().sizeDelta = {200, 200};
    o.Rect().SetPosition(world);
    o.AddComponent<engine::Image>();
    T& piece = o.AddComponent<T>();
    piece.BG = bg;
    Step();
    return piece;
  }
  engine::SceneObject& canvas;
  engine::SceneObject* bg = nullptr;
};

TEST_F(PuzzlePieceTest, AnimatePunchesForHalfASecondThenStartsTheMoveThatArrivesTwoAndAHalfSecondsLater) {
  PuzzlePiece& p = MakePiece({960, 540, 0});
  p.Rect().localScale = {0.8f, 0.8f, 1};
  p.Animate({300, 300, 0});
  EXPECT_EQ(p.movePosition, (Vec3{300, 300, 0}));
  RunFor(0.25);
  EXPECT_NE(p.Rect().localEulerAngles.z, 0) << "punching";
  EXPECT_EQ(p.Rect().Position(), (Vec3{960, 540, 0})) << "not moving yet";
  RunFor(0.25 + 0.5 + 0.1);
  EXPECT_NE(p.Rect().Position(), (Vec3{960, 540, 0})) << "flying";
  RunFor(2.0);
  EXPECT_LT(Vec3::Distance(p.Rect().Position(), {300, 300, 0}), 0.01f);
  EXPECT_NEAR(p.Rect().localScale.x, PuzzlePiece::MIN_SCALE, 1e-4);
  EXPECT_NEAR(p.Rect().localEulerAngles.z, 0, 1e-3);
}

TEST_F(PuzzlePieceTest, NamedOperationsLayerThePieceAndMoveItToItsParentsOrigin) {
  PuzzlePiece& p = MakePiece({1160, 640, 0});
  EXPECT_EQ(p.GetAnimatePoint(), (Vec3{-200 * 0.4f, -100 * 0.4f, 0}));
  ASSERT_TRUE(p.Owner().SendMessage("SetLayer"));
  EXPECT_EQ(bg->SiblingIndex(), 0);
  EXPECT_EQ(p.Owner().SiblingIndex(), 1);
  ASSERT_TRUE(p.Owner().SendMessage("MoveToCentre"));
  Step(4);
  EXPECT_NEAR(p.Rect().LocalPosition().x, 200 * (1 - 4 * kDt / 0.12), 0.01) << "linear";
  RunFor(0.1);
  EXPECT_EQ(p.Rect().LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(PuzzlePieceTest, ADragLeavesAnIndependentFlightRunningUntilItEnds) {
  FlyingPiece& p = MakePiece<FlyingPiece>({400, 400, 0});
  p.SetActive();
  p.Move({1400, 400, 0}, nullptr);
  RunFor(0.5);
  const Vec2 at = p.Rect().Position().xy();
  Pointer().PressAt(at, engine::PointerSource::Touch);
  Step();
  Pointer().MoveTo(at + Vec2{0, 3});
  Step();
  ASSERT_TRUE(p.isDrag);
  RunFor(0.5);
  EXPECT_GT(p.Rect().Position().x, at.x + 200) << "still carried by its flight";
  // Once the flight has ended the drag alone places it.
  RunFor(1.2);
  EXPECT_EQ(p.Rect().Position(), p.currentPos);
  Pointer().MoveTo(at + Vec2{0, 100});
  Step(2);
  EXPECT_EQ(p.Rect().Position(), p.currentPos);
  EXPECT_LT(p.Rect().Position().x, 1400 - 200);
  Pointer().Release();
  Step();
}

}  // namespace
