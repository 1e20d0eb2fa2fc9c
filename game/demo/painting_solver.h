// PaintingSolver: paints a Painting level the way a child would — picks a colour from the palette for
// each region of the drawing and fills the region with one long zig-zag stroke of the finger (the
// stroke stays in the region it starts in), region after region, until the picture is done; then it
// waits for the completion and taps Next.
#pragma once

#include <string>

#include "game/demo/level_solver.h"

namespace demo {

class PaintingSolver : public LevelSolver {
 public:
  /// `tapNext` false: stops once the completion has shown, leaving the page open.
  explicit PaintingSolver(bool tapNext = true) : tapNext_(tapNext) {}
  /// GameType Painting.
  int Game() const override;
  /// Paints every region and taps Next; stuck when there is no page, no palette or the picture never
  /// counts as done.
  engine::Routine Solve(DemoPointer& pointer, std::string& stuck) override;

 private:
  bool tapNext_;
};

}  // namespace demo
