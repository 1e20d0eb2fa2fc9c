// ZonePaintingSolver: plays a magic-colouring level the way a child would — picks a colour for each
// zone, starts a stroke on the zone and scribbles a zig-zag over the zone's whole extent, well past its
// edges (those parts paint nothing), zone after zone; then waits for the picture to be evened out.
// Moving on is a tap on Next.
#pragma once

#include <string>

#include "game/demo/level_solver.h"

namespace demo {

class ZonePaintingSolver : public LevelSolver {
 public:
  /// GameType Painting.
  int Game() const override;
  /// Scribbles every zone until the picture is evened out; stuck when there is no surface or palette,
  /// or the picture never counts as coloured.
  engine::Routine Solve(DemoPointer& pointer, std::string& stuck) override;
  /// Taps Next; stuck when there is none.
  engine::Routine MoveOn(DemoPointer& pointer, std::string& stuck) override;
};

}  // namespace demo
