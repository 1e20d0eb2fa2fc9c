#include "game/demo/putin_solver.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/screen_change_counter.h"
#include "game/demo/solver_steps.h"
#include "game/putin/put_in_board.h"
#include "game/putin/put_in_move_object.h"
#include "game/putin/put_in_target.h"
#include "game/shell/base/game_type.h"

namespace demo {

// Named, not anonymous: the demo library may be compiled in batches with the other games' solvers.
namespace putin_solving {

// A child's pace: about two thirds of a second a leg, half a second resting over the wrong target.
constexpr int kLegFrames = 40;
constexpr int kRestFrames = 30;
constexpr float kUpTimeout = 10;
constexpr float kSnapTimeout = 5;

using putin::PutInBoard;
using putin::PutInTarget;

bool AllFilled(const PutInBoard& board) {
  for (auto& target : board.targets)
    if (target && target->Owner().ActiveSelf() && !target->IsComplete()) return false;
  return true;
}

engine::Vec2 ScreenPos(const engine::Component& c) { return c.Rect().Position().xy(); }

// The empty or filled target in play nearest to `own`, other than it; null when there is none.
PutInTarget* NeighbourOf(const PutInBoard& board, const PutInTarget& own) {
  PutInTarget* best = nullptr;
  float bestDistance = 0;
  for (auto& t : board.targets) {
    if (!t || t.Get() == &own || !t->Owner().ActiveSelf()) continue;
    const engine::Vec2 d = ScreenPos(*t) - ScreenPos(own);
    const float distance = std::hypot(d.x, d.y);
    if (!best || distance < bestDistance) best = t.Get(), bestDistance = distance;
  }
  return best;
}

engine::Routine SolveLevel(DemoPointer& pointer, std::string& stuck) {
  engine::Ref<PutInBoard> board = engine::Engine::Current().FindObjectOfType<PutInBoard>();
  if (!board || !board->moveObject) {
    stuck = "no Put-in board";
    co_return;
  }
  const std::function<bool()> objectUp = [board] {
    return !board || !board->moveObject || board->moveObject->Touchable() || AllFilled(*board);
  };
  for (int turn = 0; board && !AllFilled(*board); ++turn) {
    co_await WaitUntilOr(objectUp, kUpTimeout);
    if (!board || !board->moveObject || !board->moveObject->Touchable() || !board->CurrentTarget()) {
      if (board && AllFilled(*board)) break;
      stuck = "the Put-in object never came up (turn " + std::to_string(turn + 1) + ")";
      co_return;
    }
    engine::Ref<PutInTarget> own = board->CurrentTarget();
    const std::function<bool()> filled = [own] { return !own || own->IsComplete(); };
    // A window resized under the finger moves the target away: a child would simply try again.
    const ScreenChangeCounter screenChanges;
    for (int attempt = 0; attempt < 3 && board && board->moveObject && !filled(); ++attempt) {
      const int changesBefore = screenChanges.Count();
      engine::Ref<PutInTarget> wrong = turn % 2 == 0 && attempt == 0 ? NeighbourOf(*board, *own) : nullptr;
      const engine::Vec2 start = ScreenPos(*board->moveObject);
      const engine::Vec2 target = ScreenPos(*own);
      // Over the row first, then straight down, so the way there crosses no other target.
      const engine::Vec2 first = wrong ? ScreenPos(*wrong) : target;
      const engine::Vec2 above{first.x, start.y};

      pointer.Press(start);
      co_await engine::NextFrame();
      co_await Slide(pointer, start, above, kLegFrames / 2);
      co_await Slide(pointer, above, first, kLegFrames);
      if (wrong) {
        for (int i = 0; i < kRestFrames; ++i) co_await engine::NextFrame();
        co_await Slide(pointer, first, target, kLegFrames);
      }
      pointer.Release();
      co_await engine::NextFrame();

      const std::function<bool()> settled = [&filled, &screenChanges, changesBefore] {
        return filled() || screenChanges.Count() != changesBefore;
      };
      co_await WaitUntilOr(settled, kSnapTimeout);
      if (screenChanges.Count() == changesBefore) break;
      co_await WaitUntilOr(objectUp, kUpTimeout);  // let go off target: it can be taken again at once
    }
    if (!own || !own->IsComplete()) {
      stuck = "the Put-in object did not go into its target (turn " + std::to_string(turn + 1) + ")";
      co_return;
    }
  }
  engine::Log::Info("Demo: every Put-in target is filled");
}

}  // namespace putin_solving

int PutInSolver::Game() const { return shell::PutIn; }

engine::Routine PutInSolver::Solve(DemoPointer& pointer, std::string& stuck) {
  return putin_solving::SolveLevel(pointer, stuck);
}

}  // namespace demo
