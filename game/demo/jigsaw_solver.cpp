#include "game/demo/jigsaw_solver.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "game/demo/demo_pointer.h"
#include "game/puzzles/jigsaw/puzzle_object.h"
#include "game/puzzles/jigsaw/puzzle_piece.h"
#include "game/shell/base/game_type.h"

namespace demo {

namespace {

// A drag of about two thirds of a second, and a breath between pieces.
constexpr int kDragFrames = 40;
constexpr float kPauseBetweenPieces = 0.6f;
constexpr float kLandingTimeout = 15;
constexpr float kJigsawSnapTimeout = 5;

using Board = puzzles::jigsaw::PuzzleObject;
using Piece = puzzles::jigsaw::PuzzlePiece;

bool Landed(const Board& board) {
  for (auto& p : board.pieces) {
    auto* piece = dynamic_cast<Piece*>(p.Get());
    if (!piece || !piece->isPuzzleActive || piece->_moveTweener.IsActive()) return false;
  }
  return !board.pieces.empty();
}

// Where the piece's recorded home lies on screen.
engine::Vec2 HomeOnScreen(const puzzles::PuzzlePiece& piece, engine::Vec2 anchoredHome) {
  const engine::SceneObject* parent = piece.Owner().Parent();
  return parent ? parent->Rect().WorldMatrix().Apply(anchoredHome) : anchoredHome;
}

}  // namespace

int JigsawSolver::Game() const { return shell::Jigsaw; }

engine::Routine JigsawSolver::Solve(DemoPointer& pointer, std::string& stuck) {
  engine::Ref<Board> board = engine::Engine::Current().FindObjectOfType<Board>();
  if (!board) {
    stuck = "no Jigsaw board";
    co_return;
  }
  double until = engine::Time::GameTime() + kLandingTimeout;
  while (board && !Landed(*board) && engine::Time::GameTime() < until) co_await engine::NextFrame();
  if (!board || !Landed(*board)) {
    stuck = "Jigsaw pieces never became draggable";
    co_return;
  }
  for (std::size_t i = 0; board && i < board->pieces.size(); ++i) {
    engine::Ref<puzzles::PuzzlePiece> piece = board->pieces[i];
    if (!piece) continue;
    auto home = board->piecesTargetPositions.find(piece.Get());
    if (home == board->piecesTargetPositions.end()) continue;  // already home
    engine::Vec2 from = piece->Rect().Position().xy();
    engine::Vec2 to = HomeOnScreen(*piece, home->second);
    co_await pointer.Swipe(from, to, kDragFrames);
    double snapBy = engine::Time::GameTime() + kJigsawSnapTimeout;
    while (board && board->piecesTargetPositions.count(piece.Get()) && engine::Time::GameTime() < snapBy)
      co_await engine::NextFrame();
    if (!board || board->piecesTargetPositions.count(piece.Get())) {
      stuck = "Jigsaw piece " + std::to_string(i + 1) + " did not snap home";
      co_return;
    }
    co_await engine::Wait(kPauseBetweenPieces);
  }
  engine::Log::Info("Demo: every Jigsaw piece is home");
}

}  // namespace demo
