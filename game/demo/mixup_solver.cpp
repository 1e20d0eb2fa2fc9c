#include "game/demo/mixup_solver.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/demo/solver_steps.h"
#include "game/puzzles/drop_on_pieces/puzzle_object.h"
#include "game/puzzles/drop_on_pieces/puzzle_piece.h"
#include "game/puzzles/mixup/game_manager.h"
#include "game/puzzles/piece_animation.h"
#include "game/shell/base/game_type.h"

namespace demo {

namespace {

// Time to watch the hand once before the first drag.
constexpr float kMixupWatchHint = 2.5f;
constexpr float kMixupBoardTimeout = 5;
constexpr float kMixupRestTimeout = 15;

using MixupBoard = puzzles::drop_on_pieces::PuzzleObject;
using MixupPiece = puzzles::drop_on_pieces::PuzzlePiece;

// The board of the level in play: built, active, not yet complete.
MixupBoard* CurrentBoard() {
  auto* manager = engine::Engine::Current().FindObjectOfType<puzzles::mixup::GameManager>();
  MixupBoard* board = manager ? manager->puzzleObject.Get() : nullptr;
  if (!board || !board->Owner().ActiveInHierarchy() || board->Owner().IsDestroying() || board->LevelCompleted())
    return nullptr;
  return board;
}

// Every piece still away from home waits, draggable, on its waiting place; a piece already home (put
// there by a child before the demo took over) is not waited for. No recorded home yet: the pieces are
// still lighting up.
bool Resting(const MixupBoard& board) {
  if (board.piecesTargetPositions.empty()) return false;
  for (auto& p : board.pieces) {
    auto* piece = dynamic_cast<MixupPiece*>(p.Get());
    if (!piece || !board.piecesTargetPositions.contains(piece)) continue;
    if (!piece->isPuzzleActive) return false;
    if (piece->pieceAnimation && piece->pieceAnimation->isAnimating()) return false;
  }
  return true;
}

// A point of the piece's own picture (its rectangle's centre when that is on the picture), on screen.
engine::Vec2 GrabPoint(const puzzles::PuzzlePiece& piece) {
  const engine::UiRect& r = piece.Rect();
  auto* image = piece.GetComponent<engine::Image>();
  const engine::Rect local = r.LocalRect();
  const engine::Vec2 centre{local.x + local.width / 2, local.y + local.height / 2};
  engine::Vec2 best = centre;
  float bestDistance = std::numeric_limits<float>::max();
  constexpr int kSteps = 12;
  for (int i = 1; image && i < kSteps; ++i)
    for (int j = 1; j < kSteps; ++j) {
      engine::Vec2 p{local.x + local.width * float(i) / kSteps, local.y + local.height * float(j) / kSteps};
      if (!image->HitTest(p)) continue;
      const float d = (p - centre).Length();
      if (d < bestDistance) {
        bestDistance = d;
        best = p;
      }
    }
  return r.LocalToScreen(best);
}

}  // namespace

int MixupSolver::Game() const { return shell::Merge; }

engine::Routine MixupSolver::Solve(DemoPointer& pointer, std::string& stuck) {
  const std::function<bool()> built = [] { return CurrentBoard() != nullptr; };
  co_await WaitUntilOr(built, kMixupBoardTimeout);
  engine::Ref<MixupBoard> board = CurrentBoard();
  if (!board) {
    stuck = "no Mixup board";
    co_return;
  }
  const std::function<bool()> resting = [board] { return !board || Resting(*board); };
  co_await WaitUntilOr(resting, kMixupRestTimeout);
  if (!board || !Resting(*board)) {
    stuck = "Mixup pieces never came to rest on their waiting places";
    co_return;
  }
  co_await engine::Wait(kMixupWatchHint);
  const engine::Ref<puzzles::PuzzleObject> puzzle = board;
  const PieceCarry carry{.game = "Mixup", .grab = GrabPoint};
  co_await CarryPiecesHome(pointer, puzzle, carry, stuck);
}

}  // namespace demo
