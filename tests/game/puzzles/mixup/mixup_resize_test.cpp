// The screen changed in the middle of a Mixup level (a resized window, a phone with a notch, a tablet,
// a safe area of its own): the board and its waiting places are laid out as if the level had started on
// that screen, the piece already home stays home, the one in the child's hand stays under the finger,
// every piece still to place lies inside the safe area, the hand points at where the first piece's home
// is now, and the level is still completed by a finger alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/ui/input.h"
#include "engine/platform/screen.h"
#include "game/content/drop_on_pieces_level_data.h"
#include "game/flow/scene_controller.h"
#include "game/puzzles/drop_on_pieces/puzzle_object.h"
#include "game/puzzles/drop_on_pieces/puzzle_piece.h"
#include "game/puzzles/hint.h"
#include "game/puzzles/mixup/game_manager.h"
#include "game/puzzles/piece_animation.h"
#include "game/save/save_manager.h"
#include "game/ui/metrics/screen_metrics.h"
#include "tests/support/real_game_fixture.h"
#include "tests/support/screen_shapes.h"

namespace {

using testing_support::InsideSafeArea;
using testing_support::WindowShape;
using Board = puzzles::drop_on_pieces::PuzzleObject;
using Piece = puzzles::drop_on_pieces::PuzzlePiece;
using engine::Vec2;

class MixupResizeTest : public testing_support::RealGameFixture {
 protected:
  static constexpr int kLevel = 8;  // five pieces; the third, waiting left of the picture, is narrow

  Board* CurrentBoard() {
    auto* manager = engine.FindObjectOfType<puzzles::mixup::GameManager>();
    return manager ? manager->puzzleObject.Get() : nullptr;
  }
  Piece* PieceAt(std::size_t i) { return dynamic_cast<Piece*>(CurrentBoard()->pieces[i].Get()); }
  bool Home(const Piece& piece) { return !CurrentBoard()->piecesTargetPositions.contains(&piece); }

  /// Where the anchored `home` of `piece` is on the screen now.
  static Vec2 HomeOnScreen(const puzzles::PuzzlePiece& piece, Vec2 home) {
    return piece.Owner().Parent()->Rect().WorldMatrix().Apply(piece.Rect().LocalPosition().xy() + (home - piece.Position()));
  }
  /// A point of the piece's own picture, on screen (its rectangle's centre may be see-through).
  static Vec2 GrabPoint(const Piece& piece) {
    const engine::Rect r = piece.Rect().LocalRect();
    const auto* image = piece.GetComponent<engine::Image>();
    for (float k : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f})
      for (float l : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f}) {
        const Vec2 p{r.x + r.width * k, r.y + r.height * l};
        if (image && image->HitTest(p)) return piece.Rect().LocalToScreen(p);
      }
    return piece.Rect().Position().xy();
  }
  /// A finger presses `piece` and carries it in small steps until its pivot is at `to`, still pressed.
  void Carry(const Piece& piece, Vec2 to) {
    const Vec2 from = GrabPoint(piece);
    to += from - piece.Rect().Position().xy();
    Pointer().PressAt(from);
    Step();
    // Slow at first, as a finger starts: the drag begins a few pixels from the press.
    for (int i = 1; i <= 30; ++i) {
      const float t = float(i) / 30;
      Pointer().MoveTo(Vec2::Lerp(from, to, t * t));
      Step();
    }
  }
  /// The board's scale had the level started on this screen.
  float FreshBoardScale() {
    auto boardTemplate = content::DropOnPiecesLevelData::GetLevel(kLevel + 1);
    return puzzles::mixup::GameManager::BoardScale(boardTemplate->scale, float(engine::Screen::Width()),
                                                   ui::ScreenMetrics::MainCanvasScaleFactor,
                                                   CurrentBoard()->Rect().Size().x);
  }
  /// Every piece still to place inside the safe area; those untouched on their waiting places.
  void ExpectPiecesToPlaceLaidOut(const Piece* held) {
    Board* board = CurrentBoard();
    for (std::size_t j = 0; j < board->pieces.size(); ++j) {
      const Piece* piece = PieceAt(j);
      if (Home(*piece)) continue;
      const std::string name = piece->Owner().Name();
      EXPECT_TRUE(InsideSafeArea(piece->Owner())) << name << " left the safe area";
      EXPECT_TRUE(piece->isPuzzleActive) << name;
      if (piece == held || !piece->AtWaitingPlace()) continue;
      const Vec2 place = board->finalPosition[j]->Rect().Position().xy();
      EXPECT_LT((piece->Rect().Position().xy() - place).Length(), 2) << name << " is off its waiting place";
      EXPECT_NEAR(piece->Rect().localScale.x, Board::WaitingScale(*piece, *board->finalPosition[j]), 1e-4) << name;
    }
  }
};

TEST_F(MixupResizeTest, ALevelCarriedAcrossScreensKeepsTheChildsProgressAndStillCompletes) {
  StartGame();
  ASSERT_NE(WaitForMenu(), nullptr);
  engine.FindObjectOfType<flow::SceneController>()->LoadLevel(shell::Merge, kLevel);
  ASSERT_TRUE(StepUntil(
      [&] {
        Board* b = CurrentBoard();
        if (!b || b->pieces.empty()) return false;
        for (std::size_t j = 0; j < b->pieces.size(); ++j)
          if (!PieceAt(j)->isPuzzleActive || (PieceAt(j)->pieceAnimation && PieceAt(j)->pieceAnimation->isAnimating()))
            return false;
        return true;
      },
      10));
  Board* board = CurrentBoard();
  ASSERT_GE(board->pieces.size(), 4u) << "the hand's piece, one to place, one to hold, one waiting";
  Piece& shown = *PieceAt(0);
  Piece& placed = *PieceAt(1);
  Piece& held = *PieceAt(2);  // waits on the left, beside the picture
  const Vec2 shownHome = board->piecesTargetPositions.at(&shown);
  const Vec2 placedHome = board->piecesTargetPositions.at(&placed);

  // The hand, resized on its way, points at where the first piece's home is now.
  puzzles::Hint* hand = puzzles::Hint::Instance.Get();
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(StepUntil([&] { return hand->myImage && hand->myImage->Enabled(); }, 3)) << "the hand never showed";
  RunFor(0.5);
  const Vec2 homeBefore = HomeOnScreen(shown, shownHome);
  WindowShape({2560, 1080})(Pointer());
  Step(2);
  const Vec2 homeNow = HomeOnScreen(shown, shownHome);
  ASSERT_GT((homeNow - homeBefore).Length(), 50) << "the resize should move the picture";
  EXPECT_LT((hand->Destination().xy() - homeNow).Length(), 0.5);
  EXPECT_TRUE(StepUntil([&] { return (hand->Rect().Position().xy() - homeNow).Length() < 2; }, 3))
      << "the hand never reached the home's new place";
  EXPECT_NEAR(board->Rect().localScale.x, FreshBoardScale(), 1e-4);
  ExpectPiecesToPlaceLaidOut(nullptr);

  // A piece home, and one in the child's hand, held left of the picture, well inside every safe area
  // below.
  Carry(placed, HomeOnScreen(placed, placedHome));
  Pointer().Release();
  Step(10);
  ASSERT_TRUE(Home(placed)) << "the piece did not go home";
  Carry(held, {450, 540});
  ASSERT_TRUE(held.Held());
  const Vec2 holdAt = engine::Input::MousePosition();
  const Vec2 grip = holdAt - held.Rect().Position().xy();

  for (const testing_support::ScreenShape& s : testing_support::ScreensOfEveryShape()) {
    SCOPED_TRACE(s.what);
    s.apply(Pointer());
    Step(2);
    EXPECT_NEAR(board->Rect().localScale.x, FreshBoardScale(), 1e-4) << "the board as a level started here has it";
    EXPECT_TRUE(Home(placed));
    EXPECT_EQ(placed.Position(), placedHome) << "the piece home stays home";
    EXPECT_TRUE(InsideSafeArea(placed.Owner()));
    EXPECT_TRUE(held.Held());
    EXPECT_LT((held.Rect().Position().xy() - (holdAt - grip)).Length(), 1.5) << "the held piece left the finger";
    ExpectPiecesToPlaceLaidOut(&held);
  }

  // Let go away from home, it stays where it was put, on the screen, through one more change.
  Pointer().Release();
  Step(5);
  EXPECT_FALSE(Home(held));
  WindowShape({2560, 1080}, engine::Rect{0, 60, 2560, 1020})(Pointer());
  Step(2);
  ExpectPiecesToPlaceLaidOut(nullptr);

  // The rest of the level by a finger alone.
  for (std::size_t j = 0; j < board->pieces.size(); ++j) {
    Piece& piece = *PieceAt(j);
    if (Home(piece)) continue;
    Carry(piece, HomeOnScreen(piece, board->piecesTargetPositions.at(&piece)));
    Pointer().Release();
    Step(10);
    EXPECT_TRUE(Home(piece)) << piece.Owner().Name() << " did not go home";
  }
  EXPECT_EQ(Count("MixupCorrect1"), int(board->pieces.size()));
  ASSERT_TRUE(StepUntil([&] { return Count("MixupCompleted1") == 1; }, 2)) << "the level never completed";
  EXPECT_EQ(save::SaveManager::NumberOfCompletes(shell::Merge, kLevel), 1);
}

}  // namespace
