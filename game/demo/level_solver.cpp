#include "game/demo/level_solver.h"

#include <vector>

namespace demo {
namespace {

std::vector<std::unique_ptr<LevelSolver>>& Solvers() {
  static std::vector<std::unique_ptr<LevelSolver>> solvers;
  return solvers;
}

}  // namespace

void LevelSolver::Register(std::unique_ptr<LevelSolver> solver) {
  if (!solver) return;
  auto& all = Solvers();
  for (auto& s : all)
    if (s->Game() == solver->Game()) {
      s = std::move(solver);
      return;
    }
  all.push_back(std::move(solver));
}

LevelSolver* LevelSolver::For(int game) {
  for (auto& s : Solvers())
    if (s->Game() == game) return s.get();
  return nullptr;
}

}  // namespace demo
