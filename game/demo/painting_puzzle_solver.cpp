/*
 * Fills a painting puzzle piece by piece through pointer input. For each unfilled piece Solve gets
 * the colour's button from ButtonOf, taps it, asks PointOn for a spot where a raycast reaches the
 * piece, and holds there until the weight reaches 1. Objects are held through Ref and tested again
 * after waits, since they can go away between frames. The waits for a condition carry a game-time
 * deadline, and a failed one ends in a message in `stuck`.
 */
#include "game/demo/painting_puzzle_solver.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/demo/demo_pointer.h"
#include "game/painting/painting_puzzle_level.h"
#include "game/shell/base/game_type.h"

namespace demo {

namespace puzzle_solver_parts {

constexpr float kPuzzlePaletteTimeout = 5;
// A piece fills in 2 s of holding; a little more for the frames around it.
constexpr float kPuzzlePieceTimeout = 4;
constexpr float kPuzzleCompletionTimeout = 3;
// Points tried on a piece's picture: a grid this many steps across.
constexpr int kPuzzleProbeSteps = 12;

// A point on `piece` where a finger lands on the piece itself (not a neighbour drawn over it),
// nearest its centre.
std::optional<engine::Vec2> PointOn(const painting::PaintingPuzzleItem& piece) {
  if (!piece.image) return std::nullopt;
  const engine::UiRect& r = piece.Owner().Rect();
  const engine::Vec2 size = r.Size();
  std::optional<engine::Vec2> best;
  float bestDistance = 0;
  // Steps 1 to 11 sample each side from 1/12 to 11/12, so the edges are left out and the centre,
  // 6/12, is among the points.
  for (int i = 1; i < kPuzzleProbeSteps; ++i)
    for (int j = 1; j < kPuzzleProbeSteps; ++j) {
      const float u = float(i) / kPuzzleProbeSteps, v = float(j) / kPuzzleProbeSteps;
      // Local points are measured from the pivot: with pivot 0.5 and a width of 200, u = 0.25
      // gives x = -50.
      const engine::Vec2 screen = r.LocalToScreen({(u - r.pivot.x) * size.x, (v - r.pivot.y) * size.y});
      const engine::Graphic* hit = engine::EventSystem::Current().Raycast(screen);
      // Compares owners by address, so a hit on a child object's graphic does not count as the
      // piece.
      if (!hit || &hit->Owner() != &piece.Owner()) continue;
      // Squared distance from the middle in fractions of the rectangle; it is only compared, so no
      // root is needed.
      const float d = (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f);
      if (!best || d < bestDistance) best = screen, bestDistance = d;
    }
  return best;
}

// The palette button (not the white one, which is last) offering `colour`.
engine::SceneObject* ButtonOf(const painting::ColorContainer& palette, const engine::Color& colour) {
  // Writing k + 1 < size() also copes with an empty list, where size() - 1 would wrap round to a
  // huge number.
  for (std::size_t k = 0; k + 1 < palette.colorItems.size(); ++k)
    if (palette.colorItems[k] && palette.colorItems[k]->currentColor == colour) return &palette.colorItems[k]->Owner();
  return nullptr;
}

}  // namespace puzzle_solver_parts

int PaintingPuzzleSolver::Game() const { return shell::Painting; }

engine::Routine PaintingPuzzleSolver::Solve(DemoPointer& pointer, std::string& stuck) {
  using namespace puzzle_solver_parts;
  engine::Ref<painting::PaintingPuzzleLevel> level =
      engine::Engine::Current().FindObjectOfType<painting::PaintingPuzzleLevel>();
  if (!level || !level->board || !level->palette) {
    stuck = "no painting-puzzle board";
    co_return;
  }
  engine::Ref<painting::PaintingPuzzle> board = level->board;
  engine::Ref<painting::ColorContainer> palette = level->palette;
  // The buttons come in on the frame after the palette is built.
  double until = engine::Time::GameTime() + kPuzzlePaletteTimeout;
  auto ready = [&] {
    // One button per piece plus the white one: a board of 5 pieces is ready at 6 buttons.
    return board && palette && !board->pieces.empty() && palette->colorItems.size() == board->pieces.size() + 1 &&
           palette->colorItems.front() && palette->colorItems.front()->image &&
           palette->colorItems.front()->image->Owner().ActiveInHierarchy();
  };
  while (!ready() && engine::Time::GameTime() < until) co_await engine::NextFrame();
  if (!ready()) {
    stuck = "the painting-puzzle palette never showed its colours";
    co_return;
  }
  co_await engine::Wait(0.5f);  // the palette's entrance
  for (std::size_t i = 0; board && i < board->pieces.size(); ++i) {
    engine::Ref<painting::PaintingPuzzleItem> piece = board->pieces[i];
    // Full pieces are passed over, so a partly filled board can be taken up where it stands.
    if (!piece || piece->weight >= 1) continue;
    engine::SceneObject* button = palette ? ButtonOf(*palette, piece->Color()) : nullptr;
    if (!button) {
      stuck = "no palette button for the colour of piece " + piece->Owner().Name();
      co_return;
    }
    if (!(palette->Color() && *palette->Color() == piece->Color())) co_await pointer.Tap(DemoPointer::CenterOf(*button));
    // The tap spans several frames, so the piece is tested again; leaving the loop lets the
    // completion check below decide the outcome.
    if (!piece) break;
    const std::optional<engine::Vec2> at = PointOn(*piece);
    if (!at) {
      stuck = "no place to hold piece " + piece->Owner().Name();
      co_return;
    }
    pointer.Press(*at);
    // The deadline restarts with each press, so every piece gets its own full time.
    until = engine::Time::GameTime() + kPuzzlePieceTimeout;
    while (piece && piece->weight < 1 && engine::Time::GameTime() < until) co_await engine::NextFrame();
    // The finger is lifted before the weight is judged, so it is not left down when the piece
    // fails.
    pointer.Release();
    co_await engine::NextFrame();
    if (!piece || piece->weight < 1) {
      stuck = "piece " + std::string(piece ? piece->Owner().Name() : "?") + " did not fill while held";
      co_return;
    }
  }
  until = engine::Time::GameTime() + kPuzzleCompletionTimeout;
  while (board && !board->IsComplete() && engine::Time::GameTime() < until) co_await engine::NextFrame();
  if (!board || !board->IsComplete()) {
    stuck = "the painting puzzle never counted as complete";
    co_return;
  }
  engine::Log::Info("Demo: the painting puzzle is done");
}

}  // namespace demo
