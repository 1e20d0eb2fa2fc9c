/*
 * Moves a pressed finger over the screen frame by frame and waits on conditions with a limit in
 * game time. CarryPiecesHome builds on this: a piece listed in the board's piecesTargetPositions
 * is still away, and its leaving that map is the sign that it snapped. Board and pieces are held
 * by Ref and tested again after waits, as they can vanish meanwhile.
 */
#include "game/demo/solver_steps.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/demo/demo_pointer.h"
#include "game/demo/screen_change_counter.h"
#include "game/puzzles/puzzle_object.h"
#include "game/puzzles/puzzle_piece.h"

namespace demo {

engine::Routine WaitUntilOr(const std::function<bool()>& done, float seconds) {
  const double until = engine::Time::GameTime() + seconds;
  while (!done() && engine::Time::GameTime() < until) co_await engine::NextFrame();
}

engine::Routine Slide(DemoPointer& pointer, engine::Vec2 from, engine::Vec2 to, int frames) {
  for (int i = 1; i <= frames; ++i) {
    // Counting from 1 skips the point where the finger already is and makes the last step exactly
    // 1, so it ends on the target without rounding drift.
    const float t = float(i) / float(frames);
    pointer.MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    co_await engine::NextFrame();
  }
}

engine::Vec2 HomeOnScreen(const puzzles::PuzzlePiece& piece, engine::Vec2 anchoredHome) {
  const engine::SceneObject* parent = piece.Owner().Parent();
  return parent ? parent->Rect().WorldMatrix().Apply(anchoredHome) : anchoredHome;
}

engine::Routine CarryPiecesHome(DemoPointer& pointer, const engine::Ref<puzzles::PuzzleObject>& board,
                                const PieceCarry& carry, std::string& stuck) {
  for (std::size_t i = 0; board && i < board->pieces.size(); ++i) {
    engine::Ref<puzzles::PuzzlePiece> piece = board->pieces[i];
    if (!piece) continue;
    auto home = board->piecesTargetPositions.find(piece.Get());
    if (home == board->piecesTargetPositions.end()) continue;  // already home
    const std::function<bool()> snapped = [board, piece] {
      return !board || !piece || !board->piecesTargetPositions.count(piece.Get());
    };
    // A window resized under the finger moves the home away: a child would simply try again.
    const ScreenChangeCounter screenChanges;
    // The home entry is read only after snapped() has answered false, so it is still in the map.
    for (int attempt = 0; attempt < 3 && !snapped(); ++attempt) {
      const int changesBefore = screenChanges.Count();
      const engine::Vec2 position = piece->Rect().Position().xy();
      const engine::Vec2 grab = carry.grab ? carry.grab(*piece) : position;
      // The finger keeps its hold on the piece: the piece's own point lands on its home.
      const engine::Vec2 to = HomeOnScreen(*piece, home->second) + (grab - position);
      // With the piece at (100, 100), held at (110, 95) and its home at (300, 200), the finger
      // ends at (310, 195).
      co_await pointer.Swipe(grab, to, carry.dragFrames);
      co_await WaitUntilOr(snapped, carry.snapTimeout);
      // Another attempt is made only if the screen changed during this one; on a steady screen the
      // first result stands.
      if (!board || !piece || screenChanges.Count() == changesBefore) break;
    }
    if (!board || !piece || board->piecesTargetPositions.count(piece.Get())) {
      stuck = carry.game + " piece " + std::to_string(i + 1) + " did not snap home";
      co_return;
    }
    co_await engine::Wait(carry.pauseBetweenPieces);
  }
  engine::Log::Info("Demo: every {} piece is home", carry.game);
}

}  // namespace demo
