// A finger that takes a puzzle piece off its centre and carries it: how far, on any frame from the first
// move on, the point of the piece the finger went down on lies from the finger.
#pragma once

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/math.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "game/puzzles/puzzle_piece.h"

namespace puzzle_tests {

/// A point of the piece's picture (local units) at least `apart` from its pivot, the nearest such to it.
inline engine::Vec2 OffCentrePoint(const puzzles::PuzzlePiece& piece, float apart) {
  const engine::Rect r = piece.Rect().LocalRect();
  const auto* image = piece.GetComponent<engine::Image>();
  engine::Vec2 best{};
  float bestLength = std::numeric_limits<float>::max();
  for (int i = 1; i < 20; ++i)
    for (int j = 1; j < 20; ++j) {
      const engine::Vec2 p{r.x + r.width * float(i) / 20, r.y + r.height * float(j) / 20};
      const float length = p.Length();
      if (length < apart || length >= bestLength || (image && !image->HitTest(p))) continue;
      best = p;
      bestLength = length;
    }
  return best;
}

/// Presses on the piece `apart` units off its pivot with a drag threshold of `threshold` pixels, moves
/// the finger 30 pixels (past the threshold) and then 12 steps of 25, one a frame, towards the middle of
/// the screen (away from the edges that would stop the piece), holds it still for `holdFrames` more and
/// lets go; returns the largest distance (pixels) between the finger and the pressed point of the piece
/// over every frame after the first move. `step` runs one frame, `pointer` is the scripted finger.
template <class Pointer>
float LargestSlip(puzzles::PuzzlePiece& piece, Pointer& pointer, const std::function<void()>& step, int holdFrames,
                  int threshold, float apart) {
  engine::EventSystem& events = engine::EventSystem::Current();
  const int thresholdBefore = events.pixelDragThreshold;
  events.pixelDragThreshold = threshold;
  const engine::Vec2 local = OffCentrePoint(piece, apart);
  engine::Vec2 finger = piece.Rect().LocalToScreen(local);
  const engine::Vec2 toMiddle = engine::Vec2{960, 540} - finger;
  const engine::Vec2 towardsMiddle = toMiddle / std::max(toMiddle.Length(), 1.0f);
  pointer.PressAt(finger, engine::PointerSource::Touch);
  step();
  float slip = 0;
  auto measure = [&] { slip = std::max(slip, (piece.Rect().LocalToScreen(local) - finger).Length()); };
  for (int i = 0; i <= 12; ++i) {
    finger = finger + towardsMiddle * (i == 0 ? 30.0f : 25.0f);
    pointer.MoveTo(finger);
    step();
    measure();
  }
  for (int i = 0; i < holdFrames; ++i) {
    step();
    measure();
  }
  pointer.Release();
  step();
  events.pixelDragThreshold = thresholdBefore;
  return slip;
}

}  // namespace puzzle_tests
