#include "game/demo/mixup_solver.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/demo/demo_pointer.h"
#include "game/puzzles/drop_on_pieces/puzzle_object.h"
#include "game/puzzles/drop_on_pieces/puzzle_piece.h"
#include "game/puzzles/mixup/game_manager.h"
#include "game/puzzles/piece_animation.h"
#include "game/shell/base/game_type.h"

namespace demo {

namespace {

// A drag of about two thirds of a second, a breath between pieces, and time to watch the hand once.
constexpr int kMixupDragFrames = 40;
constexpr float kMixupPauseBetweenPieces = 0.6f;
constexpr float kMixupWatchHint = 2.5f;
constexpr float kMixupBoardTimeout = 5;
constexpr float kMixupRestTimeout = 15;
constexpr float kMixupSnapTimeout = 5;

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

bool Resting(const MixupBoard& board) {
  for (auto& p : board.pieces) {
    auto* piece = dynamic_cast<MixupPiece*>(p.Get());
    if (!piece) continue;
    if (!piece->isPuzzleActive) return false;
    if (piece->pieceAnimation && piece->pieceAnimation->isAnimating()) return false;
  }
  return !board.pieces.empty();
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

// Where the piece's recorded home lies on screen.
engine::Vec2 MixupHomeOnScreen(const puzzles::PuzzlePiece& piece, engine::Vec2 anchoredHome) {
  const engine::SceneObject* parent = piece.Owner().Parent();
  return parent ? parent->Rect().WorldMatrix().Apply(anchoredHome) : anchoredHome;
}

}  // namespace

int MixupSolver::Game() const { return shell::Merge; }

engine::Routine MixupSolver::Solve(DemoPointer& pointer, std::string& stuck) {
  engine::Ref<MixupBoard> board;
  double until = engine::Time::GameTime() + kMixupBoardTimeout;
  while (!(board = CurrentBoard()) && engine::Time::GameTime() < until) co_await engine::NextFrame();
  if (!board) {
    stuck = "no Mixup board";
    co_return;
  }
  until = engine::Time::GameTime() + kMixupRestTimeout;
  while (board && !Resting(*board) && engine::Time::GameTime() < until) co_await engine::NextFrame();
  if (!board || !Resting(*board)) {
    stuck = "Mixup pieces never came to rest on their waiting places";
    co_return;
  }
  co_await engine::Wait(kMixupWatchHint);
  for (std::size_t i = 0; board && i < board->pieces.size(); ++i) {
    engine::Ref<puzzles::PuzzlePiece> piece = board->pieces[i];
    if (!piece) continue;
    auto home = board->piecesTargetPositions.find(piece.Get());
    if (home == board->piecesTargetPositions.end()) continue;  // already home
    const engine::Vec2 grab = GrabPoint(*piece);
    const engine::Vec2 offset = grab - piece->Rect().Position().xy();
    co_await pointer.Swipe(grab, MixupHomeOnScreen(*piece, home->second) + offset, kMixupDragFrames);
    const double snapBy = engine::Time::GameTime() + kMixupSnapTimeout;
    while (board && piece && board->piecesTargetPositions.count(piece.Get()) && engine::Time::GameTime() < snapBy)
      co_await engine::NextFrame();
    if (!board || !piece || board->piecesTargetPositions.count(piece.Get())) {
      stuck = "Mixup piece " + std::to_string(i + 1) + " did not snap home";
      co_return;
    }
    co_await engine::Wait(kMixupPauseBetweenPieces);
  }
  engine::Log::Info("Demo: every Mixup piece is home");
}

}  // namespace demo
