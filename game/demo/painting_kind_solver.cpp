/*
 * Passes a Painting level on to one of three owned solvers, chosen by the kind the game manager
 * reports. Solve stores its choice in playing_ and MoveOn reads it, so Solve has to run first.
 */
#include "game/demo/painting_kind_solver.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/painting/game_manager.h"
#include "game/shell/base/game_type.h"

namespace demo {

// The order in solvers_ must match the values of content::PaintingKind, because Solve uses the
// kind as the index; brush has to stay at 0, the fallback.
PaintingKindSolver::PaintingKindSolver(std::unique_ptr<LevelSolver> brush, std::unique_ptr<LevelSolver> magic,
                                       std::unique_ptr<LevelSolver> puzzle)
    : solvers_{std::move(brush), std::move(magic), std::move(puzzle)} {}

int PaintingKindSolver::Game() const { return shell::Painting; }

engine::Routine PaintingKindSolver::Solve(DemoPointer& pointer, std::string& stuck) {
  auto* manager = engine::Engine::Current().FindObjectOfType<painting::GameManager>();
  if (!manager) {
    stuck = "no Painting game";
    co_return;
  }
  const content::PaintingKind kind = manager->CurrentKind();
  LevelSolver* solver = solvers_[std::size_t(kind)] ? solvers_[std::size_t(kind)].get() : solvers_[0].get();
  if (!solver) {
    stuck = "a way to solve " + std::string(content::PaintingKindName(kind)) + " Painting levels";
    co_return;
  }
  engine::Log::Info("Demo: a {} Painting level", content::PaintingKindName(kind));
  playing_ = solver;
  co_await solver->Solve(pointer, stuck);
}

engine::Routine PaintingKindSolver::MoveOn(DemoPointer& pointer, std::string& stuck) {
  // Before any level was solved this ends at once and leaves `stuck` untouched.
  if (playing_) co_await playing_->MoveOn(pointer, stuck);
}

}  // namespace demo
