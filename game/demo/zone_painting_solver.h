// ZonePaintingSolver: plays a magic-colouring level the way a child would — picks a colour for each
// zone, starts a stroke on the zone and scribbles a zig-zag over the zone's whole extent, well past its
// edges (those parts paint nothing), zone after zone; then waits for the picture to be evened out and
// taps Next.
#pragma once

#include <string>

#include "game/demo/level_solver.h"

namespace demo {

class ZonePaintingSolver : public LevelSolver {
 public:
  /// `tapNext` false: stops once the evening-out has ended, leaving the picture open.
  explicit ZonePaintingSolver(bool tapNext = true) : tapNext_(tapNext) {}
  /// GameType Painting.
  int Game() const override;
  /// Scribbles every zone and taps Next; stuck when there is no surface or palette, or the picture
  /// never counts as coloured.
  engine::Routine Solve(DemoPointer& pointer, std::string& stuck) override;

 private:
  bool tapNext_;
};

}  // namespace demo
