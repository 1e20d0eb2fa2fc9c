/*
 * Keeps one table of games, filled by Register and searched by the lookups. The table owns the
 * solvers; For hands out plain pointers to them.
 */
#include "game/demo/level_solver.h"

#include <vector>

namespace demo {

engine::Routine LevelSolver::MoveOn(DemoPointer&, std::string&) { co_return; }
namespace {

struct DemoGame {
  int game;
  std::string name;
  std::unique_ptr<LevelSolver> solver;
};

std::vector<DemoGame>& Registered() {
  // Built on first use, so registering works even during static initialisation.
  static std::vector<DemoGame> games;
  return games;
}

const DemoGame* Find(int game) {
  for (auto& g : Registered())
    if (g.game == game) return &g;
  return nullptr;
}

}  // namespace

void LevelSolver::Register(int game, std::string name, std::unique_ptr<LevelSolver> solver) {
  auto& all = Registered();
  for (auto& g : all)
    if (g.game == game) {
      g.name = std::move(name);
      // This destroys the solver registered before, so pointers For returned earlier for this game
      // must no longer be used.
      g.solver = std::move(solver);
      return;
    }
  all.push_back({game, std::move(name), std::move(solver)});
}

LevelSolver* LevelSolver::For(int game) {
  const DemoGame* g = Find(game);
  return g ? g->solver.get() : nullptr;
}

std::string LevelSolver::NameOf(int game) {
  const DemoGame* g = Find(game);
  return g ? g->name : "game " + std::to_string(game);
}

int LevelSolver::GameNamed(std::string_view name) {
  for (auto& g : Registered())
    if (g.name == name) return g.game;
  return 0;
}

}  // namespace demo
