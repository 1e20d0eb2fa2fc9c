// SolverFinger: runs a demo solver the way the demo player does, as a routine of a component of its own
// (put it on an object of a scene that outlives the level, such as a scene made for it).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/demo/demo_pointer.h"

namespace testing_support {

template <class Solver>
class SolverFinger : public engine::Component {
 public:
  /// Starts solving the level that has just started with `pointer`; `done` is set when it returns.
  void Solve(demo::DemoPointer& pointer) {
    StartRoutine([](SolverFinger* self, demo::DemoPointer& p) -> engine::Routine {
      Solver solver;
      co_await solver.Solve(p, self->stuck);
      self->done = true;
    }(this, pointer));
  }
  /// Where the solver could not go on; empty when it finished.
  std::string stuck;
  bool done = false;
};

}  // namespace testing_support
