// The puzzle board and piece: the start animation, the drag with its clamp and lag of one frame, the
// 60-unit snap (on drag steps and at release), the Jigsaw "correct" sounds, and the game-end check.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.h"
#include "engine/motion/animator.h"
#include "engine/motion/animator_controller.h"
#include "engine/motion/tween.h"
#include "engine/platform/prefs.h"
#include "game/puzzles/hint.h"
#include "game/shell/const.h"
#include "tests/game/puzzles/puzzle_board_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using puzzles::PuzzlePiece;
using puzzles_tests::PuzzleBoardTest;

float Dist(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }

class PuzzleStartTest : public PuzzleBoardTest {
 protected:
  PuzzleStartTest() {
    engine::SceneObject& h = canvas.CreateChild("Hint");
    h.AddComponent<engine::Image>();
    hint = &h.AddComponent<puzzles::Hint>();
    Build();
  }
  ~PuzzleStartTest() override { puzzles::Hint::Instance.Reset(); }
  puzzles::Hint* hint = nullptr;
};

TEST_F(PuzzleStartTest, OutlinesLightUpOneByOneThenPiecesFlyHomeToShuffledSlotsAndBecomeDraggable) {
  StartBoard();
  EXPECT_FALSE(board->fillImage->ActiveSelf());
  EXPECT_TRUE(board->piecesTargetPositions.empty());
  // Outline i switches on (its own material copy, "_TouchAlpha" from 0.5) 0.1 s after outline i - 1.
  for (int i = 0; i < kPieces; ++i) {
    RunFor(0.1);
    EXPECT_GE(TouchAlpha(i), 0.5f) << "piece " << i;
    EXPECT_LE(TouchAlpha(i), 0.55f) << "piece " << i;
    if (i + 1 < kPieces) {
      EXPECT_EQ(TouchAlpha(i + 1), -1) << "piece " << i + 1 << " too early";
    }
    EXPECT_NE(pieces[std::size_t(i)]->GetComponent<engine::Image>()->material, outlineMaterial);
  }
  ASSERT_EQ(board->piecesTargetPositions.size(), std::size_t(kPieces));
  for (int i = 0; i < kPieces; ++i) EXPECT_EQ(board->piecesTargetPositions[pieces[std::size_t(i)]], kHomes[i]);

  // All leave together; not draggable during the first second of the flight.
  RunFor(0.95);
  for (auto* p : pieces) EXPECT_FALSE(p->isPuzzleActive);
  RunFor(0.1);
  for (auto* p : pieces) EXPECT_TRUE(p->isPuzzleActive);
  // They arrive 2.5 s after leaving: on the shuffled slot, shrunk to MIN_SCALE, upright.
  RunFor(1.5);
  for (int i = 0; i < kPieces; ++i) {
    const PuzzlePiece& p = *pieces[std::size_t(i)];
    EXPECT_LT(Dist(p.Rect().Position(), SlotOf(i)), 0.01f) << "piece " << i;
    EXPECT_NEAR(p.Rect().localScale.x, PuzzlePiece::MIN_SCALE, 1e-4);
    EXPECT_NEAR(p.Rect().localEulerAngles.z, 0, 1e-3);
    EXPECT_EQ(p.targetRect, board->piecesPosition[std::size_t(i)]);
  }
  // The hint starts 3 s after activation, from the first piece to its home.
  EXPECT_FALSE(hint->fromPos);
  RunFor(1.5);
  EXPECT_EQ(hint->fromPos.Get(), &pieces[0]->Owner());
  EXPECT_EQ(hint->toPos, (Vec3{960 - 100, 540 + 100, 0}));
}

TEST_F(PuzzleStartTest, TheFirstSnapSilencesTheGamesHintForGoodAPieceOffReachDoesNot) {
  StartBoard();
  RunFor(0.4 + 2.5 + 1 + 3.1);
  ASSERT_EQ(hint->fromPos.Get(), &pieces[0]->Owner());
  board->CheckPiecePutPosition(*pieces[1]);  // on its slot, far from home
  EXPECT_FALSE(engine::Prefs::HasKey("Jigsaw_needHint"));
  SnapByHand(1);
  EXPECT_TRUE(engine::Prefs::HasKey("Jigsaw_needHint"));
  EXPECT_FALSE(hint->myImage->Enabled());
}

TEST_F(PuzzleStartTest, TheShuffleMayLeaveEveryPieceOnTheSlotWithItsOwnIndex) {
  // Every seed gives a uniform permutation; over many seeds each piece lands on each slot, the
  // identity among them.
  bool identitySeen = false;
  for (int seed = 0; seed < 200 && !identitySeen; ++seed) {
    engine::Random::InitState(seed);
    board->Initialize(slots, &canvas, false);
    identitySeen = std::equal(slots.begin(), slots.end(), board->shuffledRectList.begin());
  }
  EXPECT_TRUE(identitySeen);
}

TEST_F(PuzzleStartTest, DraggingAFlyingPieceAfterOneSecondStopsTheFlightAndScalesItBackToFullSize) {
  StartBoard();
  RunFor(0.4 + 2.0);  // outlines, then 2 s into the flight (which ends at 2.5 s), far from home
  PuzzlePiece& p = *pieces[0];
  ASSERT_TRUE(p.isPuzzleActive);
  const Vec3 at = p.Rect().Position();
  Pointer().PressAt(at.xy(), engine::PointerSource::Touch);
  Step();
  Pointer().MoveTo(at.xy() + Vec2{5, 0});
  Step(2);
  EXPECT_TRUE(p.isDrag);
  EXPECT_TRUE(p.isPuzzleActive) << "not snapped";
  EXPECT_EQ(p.Rect().localEulerAngles.z, 0);
  const Vec3 held = p.Rect().Position();
  RunFor(1.5);  // the flight would have ended on the slot by now
  // Pressed where it was a frame before the drag began: the held point grows a fraction of a pixel off.
  EXPECT_LT(Dist(p.Rect().Position(), held), 0.5f);
  EXPECT_GT(Dist(p.Rect().Position(), SlotOf(0)), 50);
  EXPECT_NEAR(p.Rect().localScale.x, 1, 1e-4);
  Pointer().Release();
  Step();
  EXPECT_FALSE(p.isDrag);
}

// A piece's drag ends `offset` units right of its home, approached from further right.
class SnapBoundTest : public PuzzleBoardTest, public ::testing::WithParamInterface<std::pair<float, bool>> {};

TEST_P(SnapBoundTest, APieceLetGoWithinSixtyUnitsOfItsHomeSnapsInElseStaysWhereItWasLetGo) {
  const auto [offset, snaps] = GetParam();
  Build();
  StartBoard();
  RunFor(0.4 + 2.5 + 0.1);
  PuzzlePiece& p = *pieces[1];
  const Vec2 homeWorld = Vec2{960, 540} + kHomes[1];
  BeginDrag(p);
  for (Vec2 to : {homeWorld + Vec2{400, 0}, homeWorld + Vec2{200, 0}, homeWorld + Vec2{offset, 0}}) DragTo(p, to);
  EXPECT_TRUE(board->piecesTargetPositions.count(&p)) << "the check sees the shown position, one frame late";
  Pointer().Release();
  Step();
  if (snaps) {
    EXPECT_EQ(p.Position(), kHomes[1]);
    EXPECT_FALSE(p.isPuzzleActive);
    EXPECT_FALSE(board->piecesTargetPositions.count(&p));
  } else {
    EXPECT_NEAR(p.Position().x, kHomes[1].x + offset, 1e-3);
    EXPECT_EQ(p.Position().y, kHomes[1].y);
    EXPECT_TRUE(p.isPuzzleActive);
    EXPECT_TRUE(board->piecesTargetPositions.count(&p));
  }
}

INSTANTIATE_TEST_SUITE_P(Bound, SnapBoundTest,
                         ::testing::Values(std::pair{60.0f, true}, std::pair{60.01f, false}, std::pair{0.0f, true}));

TEST_F(PuzzleBoardTest, APieceDraggedSlowlyPastItsHomeSnapsMidDragAtTheFirstShownPositionInReach) {
  Build();
  StartBoard();
  RunFor(0.4 + 2.5 + 0.1);
  PuzzlePiece& p = *pieces[2];
  const Vec2 homeWorld = Vec2{960, 540} + kHomes[2];
  BeginDrag(p);
  // 10 units a frame towards the home from 200 units left of it, and on past it.
  Vec2 at = homeWorld - Vec2{200, 0};
  bool snapped = false;
  for (int i = 0; i < 40 && !snapped; ++i) {
    DragTo(p, at);
    snapped = !p.isPuzzleActive;
    if (!snapped) at += Vec2{10, 0};
  }
  ASSERT_TRUE(snapped);
  // Snapped at the step after the piece was shown 60 left of home.
  EXPECT_EQ(at, (homeWorld - Vec2{50, 0}));
  EXPECT_EQ(p.Position(), kHomes[2]);
  DragTo(p, homeWorld + Vec2{300, 0});
  Step(2);
  EXPECT_EQ(p.Position(), kHomes[2]) << "a placed piece ignores the rest of the drag";
  Pointer().Release();
  Step();
}

TEST_F(PuzzleBoardTest, ADragIsClampedToTheVisibleScreen) {
  Build();
  StartBoard();
  RunFor(0.4 + 2.5 + 0.1);
  PuzzlePiece& p = *pieces[0];
  BeginDrag(p);
  // 200 x 200, growing from 0.7 back to 1 over 0.6 s: the clamp uses the size the piece is shown at.
  Pointer().MoveTo({-500, -500});
  Step(2);
  const float half = 100 * p.Rect().localScale.x;
  EXPECT_NEAR(p.Rect().Position().x, half, 1e-3);
  EXPECT_NEAR(p.Rect().Position().y, half, 1e-3);
  Pointer().Release();
  Step();
}

TEST_F(PuzzleBoardTest, OnABoardDrawnAtHalfSizeTheSnapRadiusAndTheDragClampShrinkWithIt) {
  Build();
  board->Rect().localScale = {0.5f, 0.5f, 1};
  StartBoard();
  RunFor(0.4 + 2.5 + 0.1);
  const Vec2 centre{960, 540};
  // 40 pixels are 80 layout units of the board: too far; 25 pixels (50 units) snap.
  PuzzlePiece& far = *pieces[0];
  BeginDrag(far);
  for (Vec2 to : {centre + kHomes[0] * 0.5f + Vec2{300, 0}, centre + kHomes[0] * 0.5f + Vec2{40, 0}}) DragTo(far, to);
  Pointer().Release();
  Step();
  EXPECT_TRUE(far.isPuzzleActive);
  PuzzlePiece& near = *pieces[1];
  BeginDrag(near);
  for (Vec2 to : {centre + kHomes[1] * 0.5f + Vec2{300, 0}, centre + kHomes[1] * 0.5f + Vec2{25, 0}}) DragTo(near, to);
  Pointer().Release();
  Step();
  EXPECT_FALSE(near.isPuzzleActive);
  EXPECT_EQ(near.Position(), kHomes[1]);

  // The clamp takes the board's scale too: the piece is 200 x 200 units drawn at its scale x 0.5.
  PuzzlePiece& p = *pieces[2];
  BeginDrag(p);
  Pointer().MoveTo({-500, 5000});
  Step(2);
  const float half = 100 * p.Rect().localScale.x * 0.5f;
  EXPECT_NEAR(p.Rect().Position().x, half, 1e-3);
  EXPECT_NEAR(p.Rect().Position().y, 1080 - half, 1e-3);
  Pointer().Release();
  Step();
}

TEST_F(PuzzleBoardTest, JigsawSnapsRotateThreeCorrectSoundsAcrossPiecesMixupSnapsPlayNone) {
  Build();
  StartBoard();
  RunFor(0.5);
  for (int i = 0; i < kPieces; ++i) SnapByHand(i);
  EXPECT_EQ(Started(), (std::vector<std::string>{"JigsawCorrect1", "JigsawCorrect2", "JigsawCorrect3", "JigsawCorrect1"}));
  // A new Initialize restarts the rotation, and the board follows each piece's drags once still.
  const std::size_t listeners = board->pieces[0]->OnPieceDrag.ListenerCount();
  board->Initialize(slots, &canvas, false);
  EXPECT_EQ(puzzles::PuzzleObject::completeCounter, 0);
  EXPECT_EQ(board->pieces[0]->OnPieceDrag.ListenerCount(), listeners);

  starts.clear();
  controller->SetGameType(shell::Merge);
  board->StartRoutine(board->StartAnimation());
  RunFor(0.5);
  for (int i = 0; i < kPieces; ++i) SnapByHand(i);
  EXPECT_TRUE(Started().empty());
}

TEST_F(PuzzleBoardTest, TheLastShineEndingCompletesTheLevelAfterSavingItsProgress) {
  Build(/*withShine=*/true);
  int savedWhenReported = -1;
  board->OnLevelComplete.AddListener([&] {
    savedWhenReported = save::SaveManager::NumberOfCompletes(shell::Jigsaw, 3);
    EXPECT_EQ(gameCompleted, 1) << "GameCompletedEvent comes first";
  });
  const int before = save::SaveManager::NumberOfCompletes(shell::Jigsaw, 3);
  StartBoard();
  RunFor(0.5);
  for (int i = 0; i < kPieces - 1; ++i) SnapByHand(i);
  RunFor(3);
  EXPECT_EQ(animationEnded, 1) << "three snaps close together: one shine end";
  EXPECT_EQ(gameCompleted, 0);
  SnapByHand(kPieces - 1);
  RunFor(3);
  EXPECT_EQ(animationEnded, 2);
  EXPECT_EQ(gameCompleted, 1);
  EXPECT_EQ(savedWhenReported, before + 1);
  EXPECT_TRUE(board->fillImage->ActiveSelf());
  for (auto* p : pieces) EXPECT_FALSE(p->Owner().ActiveSelf());
  EXPECT_EQ(board->backgroundImage->color, shell::Const::whiteWithoutAlpha);
  EXPECT_EQ(outlineMaterial->GetFloat("_DarkMode", -1), 0);
  // Reporting the level is the end animation's business.
  EXPECT_EQ(reported, 0);
  board->Owner().SendMessage("ShowLevelComplete");
  EXPECT_EQ(reported, 1);
}

TEST_F(PuzzleBoardTest, AnInactiveBoardIgnoresAnimationEndsAndAMixupEndWaitsAPause) {
  Build();
  board->Owner().SetActive(false);
  shell::GameBus::AnimationEndedEvent.Invoke();
  Step();
  EXPECT_EQ(gameCompleted, 0);
  board->Owner().SetActive(true);
  controller->SetGameType(shell::Merge);
  shell::GameBus::AnimationEndedEvent.Invoke();
  RunFor(0.25);
  EXPECT_EQ(gameCompleted, 0);
  RunFor(0.1);
  EXPECT_EQ(gameCompleted, 1);
}

TEST_F(PuzzleBoardTest, TheBoardsOwnAnimationsStartRestartWhenItMovedAndEndAtCompletion) {
  Build();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "Board";
  engine::AnimatorController::State idle;
  idle.name = "Idle";
  controller->states.push_back(idle);
  controller->triggers = {"Restart", "Start", "End"};
  auto& animator = board->Owner().AddComponent<engine::Animator>();
  animator.SetController(controller);
  board->animator = &animator;

  board->Initialize(slots, &canvas, /*startGame=*/true);
  EXPECT_TRUE(animator.IsTriggerSet("Start"));
  EXPECT_FALSE(animator.IsTriggerSet("Restart")) << "right after Initialize the board has not moved";
  animator.ResetTrigger("Start");
  board->Rect().anchoredPosition += Vec2{0, 50};
  board->StartGame(nullptr);
  EXPECT_TRUE(animator.IsTriggerSet("Restart"));
  EXPECT_TRUE(animator.IsTriggerSet("Start"));

  ASSERT_TRUE(board->Owner().SendMessage("StartMovePieces"));
  EXPECT_FALSE(board->fillImage->ActiveSelf());
  EXPECT_EQ(board->backgroundImage->color, engine::Color::White());
  board->StartRoutine(board->CheckGameEnd(/*runAnimator=*/true));
  EXPECT_TRUE(animator.IsTriggerSet("End"));
}

}  // namespace
