/*
 * Waits for the board's pieces to become draggable, then leaves the dragging to CarryPiecesHome.
 * Landed is asked twice: as the wait's condition, and again afterwards to tell success from a
 * timeout.
 */
#include "game/demo/jigsaw_solver.h"

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "game/demo/solver_steps.h"
#include "game/puzzles/jigsaw/puzzle_object.h"
#include "game/puzzles/jigsaw/puzzle_piece.h"
#include "game/shell/base/game_type.h"

namespace demo {

namespace {

constexpr float kLandingTimeout = 15;

using Board = puzzles::jigsaw::PuzzleObject;
using Piece = puzzles::jigsaw::PuzzlePiece;

bool Landed(const Board& board) {
  for (auto& p : board.pieces) {
    auto* piece = dynamic_cast<Piece*>(p.Get());
    if (!piece || !piece->isPuzzleActive || piece->_moveTweener.IsActive()) return false;
  }
  // An empty list does not count as landed, so the wait continues until there are pieces.
  return !board.pieces.empty();
}

}  // namespace

int JigsawSolver::Game() const { return shell::Jigsaw; }

engine::Routine JigsawSolver::Solve(DemoPointer& pointer, std::string& stuck) {
  engine::Ref<Board> board = engine::Engine::Current().FindObjectOfType<Board>();
  if (!board) {
    stuck = "no Jigsaw board";
    co_return;
  }
  // A board reference gone null ends the wait early; the check after it then reports the level as
  // stuck.
  const std::function<bool()> landed = [board] { return !board || Landed(*board); };
  co_await WaitUntilOr(landed, kLandingTimeout);
  if (!board || !Landed(*board)) {
    stuck = "Jigsaw pieces never became draggable";
    co_return;
  }
  const engine::Ref<puzzles::PuzzleObject> puzzle = board;
  const PieceCarry carry{.game = "Jigsaw"};
  co_await CarryPiecesHome(pointer, puzzle, carry, stuck);
}

}  // namespace demo
