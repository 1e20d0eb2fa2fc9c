// PaintingSolver: paints a Painting level the way a child would — picks a colour from the palette for
// each region of the drawing and fills the region with one long zig-zag stroke of the finger (the
// stroke stays in the region it starts in), region after region, until the picture is done and its
// completion has shown; moving on is a tap on Next.
#pragma once

#include <string>

#include "game/demo/level_solver.h"

namespace demo {

class PaintingSolver : public LevelSolver {
 public:
  /// GameType Painting.
  int Game() const override;
  /// Paints every region until the completion has shown; stuck when there is no page, no palette or
  /// the picture never counts as done.
  engine::Routine Solve(DemoPointer& pointer, std::string& stuck) override;
  /// Taps Next; stuck when there is none.
  engine::Routine MoveOn(DemoPointer& pointer, std::string& stuck) override;
};

}  // namespace demo
