// The moves the drag games' solvers share: waiting for something with a time limit, sliding a pressed
// finger, and carrying every piece of a puzzle board (Jigsaw, Mixup) to its home.
// The routines read what they are given by reference while they run: pass the awaiting routine's own
// locals, never temporaries (GCC 12 destroys a temporary of a co_await expression twice).
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace puzzles {
class PuzzleObject;
class PuzzlePiece;
}  // namespace puzzles

namespace demo {

class DemoPointer;

/// Waits frame by frame until `done` answers true or `seconds` of game time have passed; the caller
/// asks again to know which.
engine::Routine WaitUntilOr(const std::function<bool()>& done, float seconds);

/// Moves the pressed finger from `from` to `to` (pixels) in `frames` steps, one a frame.
engine::Routine Slide(DemoPointer& pointer, engine::Vec2 from, engine::Vec2 to, int frames);

/// Where a piece's home (an anchored position in its parent) lies on screen.
engine::Vec2 HomeOnScreen(const puzzles::PuzzlePiece& piece, engine::Vec2 anchoredHome);

/// How a solver carries the pieces of its board home.
struct PieceCarry {
  /// The game's name in the log and in the stuck message ("Jigsaw").
  std::string game{};
  /// About two thirds of a second a drag.
  int dragFrames = 40;
  float snapTimeout = 5;
  float pauseBetweenPieces = 0.6f;
  /// Where the finger takes hold of a piece on screen; empty: the piece's position.
  std::function<engine::Vec2(const puzzles::PuzzlePiece&)> grab{};
};

/// Drags every piece of `board` that is not home yet to its home, in the board's order, waits for each
/// to snap and pauses between pieces; sets `stuck` naming the first piece that did not snap.
engine::Routine CarryPiecesHome(DemoPointer& pointer, const engine::Ref<puzzles::PuzzleObject>& board,
                                const PieceCarry& carry, std::string& stuck);

}  // namespace demo
